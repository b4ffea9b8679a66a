/*
 * Runs the demo by replacing the profile store, the settings store and the network scan of a
 * service container. Reading a profile or scanning leads to `DemoRun::start`, which makes the
 * simulated controller once, lets it listen on a local port and builds a profile that points to
 * it. Later calls reuse that controller and profile. Handing out the overrides starts nothing, so
 * the voucher count must be set before the first profile access or scan.
 */
#include "app/demo_run.h"

#include "api/discovery.h"
#include "api/unifi_client.h"
#include "app/demo_controller.h"
#include "platform/modules.h"
#include "state/secure_profile_store.h"
#include "state/service_providers.h"
#include "state/settings_store.h"

#include <QRandomGenerator>

#include <stdexcept>

namespace quorvel {

namespace {

/** Profiles of the demo: reading them starts the simulated controller they point to. */
class DemoProfileStore : public ProfileStore {
  public:
    explicit DemoProfileStore(std::shared_ptr<DemoRun> demo) : m_demo(std::move(demo)) {}

    // These methods forward without being coroutines themselves, so `store()` runs during the
    // call: a failed start throws there, not when the task is awaited.
    QCoro::Task<QList<Profile>> list() override { return store().list(); }
    QCoro::Task<std::optional<QString>> selectedId() override { return store().selectedId(); }
    QCoro::Task<> setSelectedId(std::optional<QString> id) override { return store().setSelectedId(std::move(id)); }
    QCoro::Task<> upsert(Profile profile) override { return store().upsert(std::move(profile)); }
    QCoro::Task<> remove(QString id) override { return store().remove(std::move(id)); }
    QCoro::Task<> insert(Profile profile, qsizetype index) override {
        return store().insert(std::move(profile), index);
    }

  private:
    // Any first access, a write included, starts the controller. If that throws, `m_store` stays
    // null and the next access tries again. The store gets a copy of the profile, so edits never
    // reach `DemoRun`.
    ProfileStore &store() {
        if (!m_store) {
            const Profile profile = m_demo->profile();
            m_store = std::make_unique<FakeProfileStore>(QList<Profile>{profile}, profile.id);
        }
        return *m_store;
    }

    std::shared_ptr<DemoRun> m_demo;
    std::unique_ptr<FakeProfileStore> m_store;
};

/** The demo module's controllers: the module is loaded on the first, and stays for the run. */
std::unique_ptr<DemoController> fromModule() {
    // Resolved once per process; a null result is kept too, so a failed lookup is not repeated.
    static const auto make = reinterpret_cast<MakeDemoControllerEntry>(resolveInModule(
        moduleCandidates(QStringLiteral(QUORVEL_DEMO_MODULE_NAME)), kMakeDemoControllerSymbol, "demo"));
    return std::unique_ptr<DemoController>(make ? make() : nullptr);
}

DemoControllerFactory &factory() {
    // A local static is initialised on first use, so it is ready even for a caller that runs
    // during static initialisation.
    static DemoControllerFactory f = fromModule;
    return f;
}

QString randomKey() {
    // 24 bytes encode to exactly 32 Base64 characters, and the URL alphabet avoids "+" and "/".
    QByteArray raw(24, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

// Affects only controllers made afterwards; an empty factory makes `makeDemoController` return
// null.
void setDemoControllerFactory(DemoControllerFactory make) { factory() = std::move(make); }

std::unique_ptr<DemoController> makeDemoController() { return factory() ? factory()() : nullptr; }

DemoRun::DemoRun() : m_apiKey(randomKey()) {}

DemoRun::~DemoRun() = default;

void DemoRun::start() {
    if (m_sim)
        return;
    std::unique_ptr<DemoController> sim = makeDemoController();
    if (!sim)
        throw std::runtime_error("the simulated controller is not installed (no demo module)");
    // The key and the seeding come before `start`, which already opens the port.
    sim->setApiKey(m_apiKey);
    if (m_voucherCount)
        sim->seedSingleSite(*m_voucherCount);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(sim->start());
    SavedController controller;
    controller.id = UnifiClient::normalizeBase(host).toString();
    controller.name = QStringLiteral("Demo controller");
    controller.host = host;
    controller.apiKey = m_apiKey;
    controller.certFingerprint = sim->fingerprint();
    // The administrator login of the simulated controller, so the WiFi tab shows each site's
    // networks with their passwords, as with a controller connected with an admin account.
    controller.username = sim->classicUsername();
    controller.password = sim->classicPassword();
    controller.rememberAdminPassword = true;
    Profile profile;
    profile.id = QStringLiteral("p-demo");
    profile.name = QStringLiteral("Demo café");
    profile.controllers = {controller};
    profile.activeControllerId = controller.id;
    m_profile = profile;
    // Set last, so a non-null `m_sim` implies a filled `m_profile`, which `profile` and `host`
    // dereference unchecked. After an exception above, the next call starts afresh.
    m_sim = std::move(sim);
}

Profile DemoRun::profile() {
    start();
    return *m_profile;
}

SimController &DemoRun::simulator() {
    start();
    return m_sim->simulator();
}

QString DemoRun::host() {
    start();
    return m_profile->controllers.first().host;
}

std::vector<ProviderContainer::Override> DemoRun::overrides(std::shared_ptr<SettingsStore> settings) {
    // The run must be owned by a `std::shared_ptr`, or `shared_from_this` below throws. The
    // profile store keeps the run alive, while the scan only observes it.
    std::weak_ptr<DemoRun> demo = weak_from_this();
    return {
        ProviderContainer::overrideWith<ProfileStore>(profileStoreProvider,
                                                      std::make_shared<DemoProfileStore>(shared_from_this())),
        ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider, std::move(settings)),
        ProviderContainer::overrideWith<DiscoverFn>(
            discoverFnProvider,
            std::make_shared<DiscoverFn>([demo](std::optional<std::chrono::milliseconds>) -> QCoro::Task<QList<Discovered>> {
                QList<Discovered> found;
                // Once the run is gone the scan finds nothing. The time limit is ignored, as the
                // address comes straight from the run.
                if (const auto run = demo.lock()) {
                    Discovered device;
                    device.address = run->host();
                    device.name = QStringLiteral("Demo controller");
                    device.model = QStringLiteral("UDM");
                    found << device;
                }
                co_return found;
            })),
    };
}

} // namespace quorvel
