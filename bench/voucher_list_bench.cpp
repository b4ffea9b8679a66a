// The vouchers tab's list over 10,000 vouchers: one search keystroke (filter and model update),
// and a load from the simulated controller until the list model has been reset.
#include "api/unifi_client.h"
#include "sim_controller.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/secure_profile_store.h"
#include "state/secure_settings_store.h"
#include "state/wifi_password_store.h"
#include "ui/vouchers/voucher_list_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

/** Stores in memory: a benchmark never reads or writes the keychain of the machine it runs on. */
std::vector<ProviderContainer::Override> memoryStores() {
    return {ProviderContainer::overrideWith<ProfileStore>(
                profileStoreProvider, std::make_shared<SecureProfileStore>(std::make_shared<InMemoryKeyValueStore>())),
            ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider,
                                                           std::make_shared<InMemorySettingsStore>()),
            ProviderContainer::overrideWith<WifiPasswordStore>(wifiPasswordStoreProvider,
                                                               std::make_shared<InMemoryWifiPasswordStore>())};
}

/** A controller whose state the benchmark publishes directly. */
class StateController : public AppController {
  public:
    using AppController::AppController;
    using AppController::publish;
};

/** 10,000 vouchers as the simulated controller makes them, read into records. */
VoucherList tenThousand() {
    SimController sim;
    const QString site = sim.siteIds().first();
    sim.generateVouchers(site, 10000);
    QList<Voucher> list;
    for (const Json &object : sim.vouchers(site))
        list.append(Voucher::fromJson(object));
    return AppController::sortedByNewest(list);
}

/**
 * One keystroke: the search text grows by a character or shrinks back, as a person types a code
 * and deletes it again. Counted rows keep the model's signals from going unobserved.
 */
void BM_SearchKeystroke10k(benchmark::State &state) {
    ProviderContainer container(memoryStores());
    StateController controller(container);
    VoucherListModel model;
    model.attach(&controller);
    AppState next = controller.state();
    next.allVouchers = tenThousand();
    controller.publish(next);
    const QString code = next.allVouchers.at(4321).code;
    qint64 rowsSeen = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
        rowsSeen += last - first + 1;
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int first, int last) {
        rowsSeen += last - first + 1;
    });
    QStringList texts; // "", "4", "43", ... the whole code, and back
    for (int i = 0; i <= code.size(); ++i)
        texts << code.left(i);
    for (int i = code.size() - 1; i > 0; --i)
        texts << code.left(i);
    qsizetype step = 0;
    for (auto _ : state) {
        model.setSearchText(texts.at(step++ % texts.size()));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows_changed_per_keystroke"] = double(rowsSeen) / double(state.iterations());
}
BENCHMARK(BM_SearchKeystroke10k)->Unit(benchmark::kMillisecond);

/** The same keystroke with the filter on "Active": the expiry of each voucher is checked as well. */
void BM_SearchKeystrokeActive10k(benchmark::State &state) {
    ProviderContainer container(memoryStores());
    StateController controller(container);
    VoucherListModel model;
    model.attach(&controller);
    model.setFilter(VoucherListModel::Filter::active);
    AppState next = controller.state();
    next.allVouchers = tenThousand();
    controller.publish(next);
    const QStringList texts{QStringLiteral("table"), QStringLiteral("tabl"), QStringLiteral("1"), QString()};
    qsizetype step = 0;
    for (auto _ : state) {
        model.setSearchText(texts.at(step++ % texts.size()));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_SearchKeystrokeActive10k)->Unit(benchmark::kMillisecond);

/** From `loadVouchers` of 10,000 vouchers on the simulated controller to the list model reset. */
void BM_LoadToModelReset10k(benchmark::State &state) {
    SimController sim;
    sim.seed(1, 10000);
    sim.start();
    auto overrides = memoryStores();
    overrides.push_back(ProviderContainer::overrideWith(clientFactoryProvider,
                                                        std::make_shared<ClientFactory>(defaultClientFactory())));
    ProviderContainer container(std::move(overrides));
    auto app = container.read(appControllerProvider);
    QCoro::waitFor(app->connect(sim.url(), sim.apiKey(), QStringLiteral("Bench"), std::nullopt));
    if (!app->state().selectedSite) {
        state.SkipWithError("not connected");
        return;
    }
    VoucherListModel model;
    model.attach(app.get());
    QElapsedTimer clock;
    qint64 resetAt = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { resetAt = clock.nsecsElapsed(); });
    for (auto _ : state) {
        resetAt = 0;
        clock.start();
        QCoro::waitFor(app->loadVouchers());
        if (resetAt == 0 || model.rowCount() != 10000) {
            state.SkipWithError("the model was not reset with 10,000 rows");
            return;
        }
        state.SetIterationTime(double(resetAt) / 1e9);
        state.PauseTiming();
        // Empty the list between runs through a fresh connection of the same controller.
        QCoro::waitFor(app->connect(sim.url(), sim.apiKey(), QStringLiteral("Bench"), std::nullopt));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadToModelReset10k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
