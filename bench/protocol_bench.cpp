// Voucher decoding and voucher list loading from the simulated controller over TLS on loopback.
#include "api/answer_reader_p.h"
#include "api/unifi_client.h"
#include "sim_controller.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

namespace {

/** One page as the controller sends it: 1000 vouchers in the paged envelope. */
HttpResponse voucherPage() {
    SimController sim;
    const QString site = sim.siteIds().first();
    sim.generateVouchers(site, 1000);
    Json body = Json::object();
    body["offset"] = 0;
    body["limit"] = 1000;
    body["count"] = 1000;
    body["totalCount"] = 1000;
    body["data"] = Json::array();
    for (const Json &v : sim.vouchers(site))
        body["data"].push_back(v);
    HttpResponse response;
    response.statusCode = 200;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = json::dump(body);
    return response;
}

/** The page into records as the client reads it. */
void BM_DecodeVoucherPage(benchmark::State &state) {
    const HttpResponse response = voucherPage();
    for (auto _ : state) {
        QList<Voucher> vouchers = UnifiClient::_decodeVouchers(response);
        if (vouchers.size() != 1000)
            state.SkipWithError("wrong voucher count");
        benchmark::DoNotOptimize(vouchers);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * response.body.size());
}
BENCHMARK(BM_DecodeVoucherPage)->Unit(benchmark::kMillisecond);

/** The part of BM_DecodeVoucherPage before the records: reading and checking the whole page. */
void BM_ReadVoucherMembers(benchmark::State &state) {
    const HttpResponse response = voucherPage();
    for (auto _ : state) {
        const auto members = answer::detail::voucherMembers(response.body);
        if (members.size() != 1000)
            state.SkipWithError("wrong voucher count");
        benchmark::DoNotOptimize(members);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * response.body.size());
}
BENCHMARK(BM_ReadVoucherMembers)->Unit(benchmark::kMillisecond);

/** The other part: making the 1000 records from members already read. */
void BM_ConvertVoucherRecords(benchmark::State &state) {
    const HttpResponse response = voucherPage();
    const auto members = answer::detail::voucherMembers(response.body);
    for (auto _ : state) {
        QList<Voucher> vouchers;
        vouchers.reserve(qsizetype(members.size()));
        answer::detail::SharedTexts names; // one per answer, as the reader has
        for (const auto &m : members)
            vouchers.append(answer::detail::toVoucher(m, &names));
        benchmark::DoNotOptimize(vouchers);
    }
}
BENCHMARK(BM_ConvertVoucherRecords)->Unit(benchmark::kMillisecond);

/** The same page through a JSON document (json::read, then Voucher::fromJson): the reader before. */
void BM_DecodeVoucherPageAsJson(benchmark::State &state) {
    const HttpResponse response = voucherPage();
    for (auto _ : state) {
        QList<Voucher> vouchers;
        vouchers.reserve(1000);
        for (const Json &object : UnifiClient::_decodeList(response))
            vouchers.append(Voucher::fromJson(object));
        if (vouchers.size() != 1000)
            state.SkipWithError("wrong voucher count");
        benchmark::DoNotOptimize(vouchers);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * response.body.size());
}
BENCHMARK(BM_DecodeVoucherPageAsJson)->Unit(benchmark::kMillisecond);

/** The share of BM_DecodeVoucherPageAsJson spent reading records from the parsed document. */
void BM_ReadVoucherRecords(benchmark::State &state) {
    const std::vector<Json> objects = UnifiClient::_decodeList(voucherPage());
    for (auto _ : state) {
        QList<Voucher> vouchers;
        vouchers.reserve(qsizetype(objects.size()));
        for (const Json &object : objects)
            vouchers.append(Voucher::fromJson(object));
        benchmark::DoNotOptimize(vouchers);
    }
}
BENCHMARK(BM_ReadVoucherRecords)->Unit(benchmark::kMillisecond);

QCoro::Task<qsizetype> loadAll(std::shared_ptr<UnifiClient> client, QString site) {
    try {
        co_return (co_await client->listVouchers(site)).size();
    } catch (const std::exception &) {
        co_return -1;
    }
}

void BM_ListVouchers10k(benchmark::State &state) {
    SimController sim;
    const QString site = sim.siteIds().first();
    sim.generateVouchers(site, 10000);
    sim.start();
    for (auto _ : state) {
        // A fresh client each time, so the TLS handshake is part of the figure.
        auto client = defaultClientFactory()(sim.url(), sim.apiKey(), std::nullopt);
        const qsizetype loaded = QCoro::waitFor(loadAll(client, site));
        if (loaded != 10000)
            state.SkipWithError("listVouchers failed");
        client->close();
        state.PauseTiming();
        sim.clearRequestLog();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListVouchers10k)->Unit(benchmark::kMillisecond)->UseRealTime();

/**
 * The baseline of BM_ListVouchers10k: curl fetches the same ten pages with the same headers over
 * one TLS connection (one process per run, so its start and handshake count as the client's do).
 * Compare the two in one run with interleaved repetitions:
 *   protocol_bench --benchmark_filter='ListVouchers10k|CurlTenPages' --benchmark_repetitions=9 \
 *     --benchmark_enable_random_interleaving=true
 */
void BM_CurlTenPages(benchmark::State &state) {
    SimController sim;
    const QString site = sim.siteIds().first();
    sim.generateVouchers(site, 10000);
    sim.start();
    QTemporaryFile ca;
    if (!ca.open()) {
        state.SkipWithError("no temporary file");
        return;
    }
    ca.write(sim.certificate().toPem());
    ca.flush();

    QStringList arguments{QStringLiteral("--silent"), QStringLiteral("--fail"), QStringLiteral("--cacert"),
                          ca.fileName()};
    const HttpHeaders headers = UnifiClient(sim.url(), sim.apiKey())._headers();
    for (const auto &[name, value] : headers)
        arguments << QStringLiteral("--header") << QString::fromLatin1(name + ": " + value);
    const QString base = UnifiClient::normalizeBase(sim.url()).toString();
    for (int offset = 0; offset < 10000; offset += 1000) {
        arguments << QStringLiteral("--output") << QStringLiteral("/dev/null")
                  << base + QStringLiteral("/sites/%1/hotspot/vouchers?limit=1000&offset=%2").arg(site).arg(offset);
    }
    for (auto _ : state) {
        // The controller answers on this thread's event loop while curl runs.
        QProcess curl;
        QEventLoop loop;
        QObject::connect(&curl, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&curl, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        curl.start(QStringLiteral("curl"), arguments);
        loop.exec();
        if (curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0) {
            state.SkipWithError("curl failed");
            break;
        }
        state.PauseTiming();
        if (sim.requestLog().size() != 10)
            state.SkipWithError("curl did not fetch ten pages");
        sim.clearRequestLog();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CurlTenPages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    // As the application does at start: without TZ the C library checks /etc/localtime on every
    // local-time conversion of a voucher's dates.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
