// Listing 10,000 vouchers through the classic API of a controller without the Network Integration
// API (the simulated controller as "classic-only"), beside curl fetching the same answer.
//
// Run both interleaved; the median of each and their ratio are printed at the end:
//   classic_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include "api/unifi_client.h"
#include "sim_controller.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr int kVouchers = 10000;

/** The simulated controller of both benchmarks: one site with 10,000 vouchers. */
struct ClassicController {
    SimController sim;
    ClassicController() {
        sim.setKind(SimController::Kind::classicOnly);
        sim.seed(1, 0);
        sim.generateVouchers(sim.siteIds().first(), kVouchers);
        sim.start();
    }
};

QCoro::Task<qsizetype> loginAndList(std::shared_ptr<UnifiClient> client) {
    try {
        co_await client->verify();
        co_return (co_await client->listVouchers(QStringLiteral("default"))).size();
    } catch (const std::exception &) {
        co_return -1;
    }
}

/** The client: a fresh one each time, so the TLS handshake and the login count. */
void BM_ClassicListVouchers10k(benchmark::State &state) {
    ClassicController controller;
    SimController &sim = controller.sim;
    for (auto _ : state) {
        auto client = defaultClientFactory()(sim.url(), QString(), std::nullopt);
        client->setClassicLogin(sim.classicUsername(), sim.classicPassword());
        const qsizetype loaded = QCoro::waitFor(loginAndList(client));
        if (loaded != kVouchers)
            state.SkipWithError("listing the classic vouchers failed");
        client->close();
        state.PauseTiming();
        sim.clearRequestLog();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClassicListVouchers10k)->Unit(benchmark::kMillisecond)->UseRealTime();

/**
 * The baseline: one curl process logs in and fetches the same list over one TLS connection,
 * keeping the session cookie between the two requests.
 */
void BM_CurlClassicLoginAndList(benchmark::State &state) {
    ClassicController controller;
    SimController &sim = controller.sim;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const QString ca = dir.filePath(QStringLiteral("ca.pem"));
    const QString login = dir.filePath(QStringLiteral("login.json"));
    {
        QFile file(ca);
        if (!file.open(QIODevice::WriteOnly))
            return state.SkipWithError("cannot write the certificate");
        file.write(sim.certificate().toPem());
    }
    {
        // The password goes to curl in a file, not on its command line.
        QFile file(login);
        if (!file.open(QIODevice::WriteOnly))
            return state.SkipWithError("cannot write the login");
        Json body = Json::object();
        body["username"] = json::std(sim.classicUsername());
        body["password"] = json::std(sim.classicPassword());
        file.write(json::dump(body));
    }
    const QStringList common{QStringLiteral("--silent"), QStringLiteral("--fail"), QStringLiteral("--cacert"), ca,
                             QStringLiteral("--header"), QStringLiteral("Accept: application/json"),
                             QStringLiteral("--cookie"), QString(), QStringLiteral("--output"),
                             QStringLiteral("/dev/null")};
    QStringList arguments = common;
    arguments << QStringLiteral("--header") << QStringLiteral("Content-Type: application/json")
              << QStringLiteral("--data-binary") << QLatin1Char('@') + login
              << sim.url() + QStringLiteral("/api/auth/login") << QStringLiteral("--next") << common
              << sim.url() + QStringLiteral("/proxy/network/api/s/default/stat/voucher");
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
        if (sim.requestLog().size() != 2)
            state.SkipWithError("curl did not log in and list");
        sim.clearRequestLog();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CurlClassicLoginAndList)->Unit(benchmark::kMillisecond)->UseRealTime();

/** The console's report, and at the end the ratio of the client's median to curl's. */
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto client = m_medians.find("BM_ClassicListVouchers10k");
        const auto curl = m_medians.find("BM_CurlClassicLoginAndList");
        if (client != m_medians.end() && curl != m_medians.end() && curl->second > 0)
            std::printf("classic list of %d vouchers: %.2f times curl (medians %.1f ms and %.1f ms)\n", kVouchers,
                        client->second / curl->second, client->second, curl->second);
    }

  private:
    std::map<std::string, double> m_medians;
};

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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
