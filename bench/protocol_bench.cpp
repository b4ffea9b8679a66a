// Voucher decoding and voucher list loading from the simulated controller over TLS on loopback.
#include "api/unifi_client.h"
#include "sim_controller.h"

#include <QCoreApplication>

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

void BM_DecodeVoucherPage(benchmark::State &state) {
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
BENCHMARK(BM_DecodeVoucherPage)->Unit(benchmark::kMillisecond);

/** The share of the page's time spent reading records from already parsed JSON. */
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

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
