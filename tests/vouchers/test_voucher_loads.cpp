#include "core/core_fakes.h"

#include "api/unifi_client.h"
#include "sim_controller.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/secure_settings_store.h"

#include <QStandardPaths>
#include <QTest>
#include <qcorotask.h>

namespace {

/** An AppController connected to a simulated controller with two sites of six vouchers each. */
struct Flow {
    SimController sim;
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<AppController> app;

    Flow() {
        sim.seed(2, 6);
        sim.start();
        std::shared_ptr<ProfileStore> profiles = std::make_shared<ScriptedProfileStore>();
        std::shared_ptr<SettingsStore> settings = std::make_shared<InMemorySettingsStore>();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderContainer::Override>{
            ProviderContainer::overrideWith(profileStoreProvider, profiles),
            ProviderContainer::overrideWith(settingsStoreProvider, settings),
            ProviderContainer::overrideWith(clientFactoryProvider,
                                            std::make_shared<ClientFactory>(defaultClientFactory()))});
        app = container->read(appControllerProvider);
        QCoro::waitFor(app->connect(sim.url(), sim.apiKey(), QStringLiteral("Café"), std::nullopt));
    }
    ~Flow() {
        app.reset();
        container.reset();
    }
    const AppState &state() const { return app->state(); }
    Site site(int i) const { return state().sites.at(i); }
    /** Answers of this site's voucher list (GET) or creation (POST) come `ms` late. */
    void slow(const Site &site, const QByteArray &method, int ms) {
        SimFault fault;
        fault.delayMs = ms;
        fault.method = method;
        sim.injectFault(QStringLiteral("/proxy/network/integration/v1/sites/%1/hotspot/vouchers*").arg(site.id), fault);
    }
    QStringList ids() const {
        QStringList result;
        for (const Voucher &v : state().allVouchers)
            result << v.id;
        std::sort(result.begin(), result.end());
        return result;
    }
    QStringList simIds(const Site &site) const {
        QStringList result;
        for (const Json &v : sim.vouchers(site.id))
            result << QString::fromStdString(v["id"].get<std::string>());
        std::sort(result.begin(), result.end());
        return result;
    }
};

/** Waits until the task has finished. */
void finish(QCoro::Task<> &task) { QCoro::waitFor(task); }

} // namespace

class TestVoucherLoads : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    /** A load answered after a site switch leaves the new site's list alone. */
    void staleLoadAfterSiteSwitchPublishesNothing() {
        Flow f;
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        const Site terrace = f.site(1);
        f.app->selectSite(f.site(0));
        f.slow(f.site(0), "GET", 600);
        auto old = f.app->loadVouchers();
        QVERIFY(f.state().loadingVouchers);
        f.app->selectSite(terrace);
        QCoro::waitFor(f.app->loadVouchers());
        QCOMPARE(f.ids(), f.simIds(terrace));
        finish(old);
        QCOMPARE(f.ids(), f.simIds(terrace));
        QVERIFY(!f.state().loadingVouchers);
        QVERIFY(!f.state().error);
    }

    /** A load still running when the user disconnects (or switches profile) publishes nothing either. */
    void staleLoadAfterDisconnectPublishesNothing() {
        Flow f;
        f.app->selectSite(f.site(0));
        f.slow(f.site(0), "GET", 400);
        auto old = f.app->loadVouchers();
        f.app->disconnect();
        finish(old);
        QVERIFY(f.state().allVouchers.isEmpty());
        QVERIFY(!f.state().loadingVouchers); // the last load takes its busy flag down
    }

    /** The busy flag of a newer load stays up while an older, stale load comes back. */
    void staleLoadKeepsTheNewerLoadBusy() {
        Flow f;
        f.app->selectSite(f.site(0));
        f.slow(f.site(0), "GET", 300);
        f.slow(f.site(1), "GET", 900);
        auto old = f.app->loadVouchers();
        f.app->selectSite(f.site(1));
        auto current = f.app->loadVouchers();
        finish(old);
        QVERIFY(f.state().loadingVouchers);
        finish(current);
        QVERIFY(!f.state().loadingVouchers);
        QCOMPARE(f.ids(), f.simIds(f.site(1)));
    }

    /** A creation that ends after a site switch shows nothing under the new site, and ends its busy flag. */
    void staleCreationPublishesNothing() {
        Flow f;
        f.app->selectSite(f.site(0));
        f.slow(f.site(0), "POST", 400);
        auto creation = f.app->createVoucher(CreateVoucherRequest{QStringLiteral("Day pass"), 1, 1440, 1});
        QVERIFY(f.state().creating);
        f.app->selectSite(f.site(1));
        finish(creation);
        QVERIFY(f.state().created.isEmpty());
        QVERIFY(!f.state().creating);
        QCOMPARE(f.sim.vouchers(f.site(0).id).size(), std::size_t(7)); // made on the controller all the same
    }

    /** Without a switch a slow load and creation publish as before. */
    void currentResultsStillPublish() {
        Flow f;
        f.app->selectSite(f.site(0));
        f.slow(f.site(0), "GET", 200);
        QCoro::waitFor(f.app->loadVouchers());
        QCOMPARE(f.ids(), f.simIds(f.site(0)));
        QCoro::waitFor(f.app->createVoucher(CreateVoucherRequest{QStringLiteral("Day pass"), 1, 1440, 1}));
        QCOMPARE(f.state().created.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestVoucherLoads)
#include "test_voucher_loads.moc"
