/*
 * Provides the shared setup for WiFi tests: an app wired to a simulated controller, with stores
 * that can be told to stall or fail. WifiFlow starts the simulator, overrides the providers with
 * its own stores and then reads the AppController from the container. Calls made on the app go
 * through real clients to the simulator and through ScriptedWifiStore to an in-memory key-value
 * store. Tests set flags on the same store objects the app uses, and read back its state, the
 * store counters and the simulator's request log.
 */
#pragma once

#include "../core/core_fakes.h"

#include "api/unifi_client.h"
#include "sim_controller.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/review_prompt.h"
#include "state/secure_settings_store.h"
#include "state/service_providers.h"
#include "state/wifi_password_store.h"

#include <QCoroTimer>
#include <QTest>

#include <chrono>

/** The real WiFi store over memory, with reads that can be slowed or refused. */
class ScriptedWifiStore : public WifiPasswordStore {
  public:
    /* Shared with the inner store, so a test can plant raw values or refuse writes beneath it. It
       must stay declared before inner, because members are initialised in that order. */
    std::shared_ptr<InMemoryKeyValueStore> kv = std::make_shared<InMemoryKeyValueStore>();
    SecureWifiPasswordStore inner{kv};
    /** The hidden set is read at once but handed over only after this many milliseconds. */
    int hiddenReadDelayMs = 0;
    /* Here the wait comes before the write, so the store still holds the old set while a hide is
       pending. */
    int hiddenWriteDelayMs = 0;
    bool refuseOverrides = false;
    int overrideReads = 0;
    int manualReads = 0;

    /* The scope is taken by value, as in the other coroutines here, so it lives in the coroutine
       frame and outlasts the caller's argument across a suspension. */
    QCoro::Task<QSet<QString>> hiddenNetworks(QString scope) override {
        QSet<QString> hidden = co_await inner.hiddenNetworks(scope);
        if (hiddenReadDelayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(hiddenReadDelayMs));
        co_return QSet<QString>(hidden);
    }
    QCoro::Task<> setNetworkHidden(QString scope, QString ssid, bool hidden) override {
        if (hiddenWriteDelayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(hiddenWriteDelayMs));
        co_await inner.setNetworkHidden(scope, ssid, hidden);
    }
    QCoro::Task<WifiOverrides> overrides(QString scope) override {
        /* Counted before the refusal, so an attempt that throws is included. */
        ++overrideReads;
        if (refuseOverrides)
            throw StorageException(QStringLiteral("read refused"));
        co_return co_await inner.overrides(scope);
    }
    QCoro::Task<> setOverride(QString scope, QString ssid, std::optional<QString> password) override {
        co_await inner.setOverride(scope, ssid, password);
    }
    QCoro::Task<QList<WifiNetwork>> manualNetworks(QString scope) override {
        ++manualReads;
        co_return co_await inner.manualNetworks(scope);
    }
    QCoro::Task<> addManual(QString scope, QString ssid, QString password) override {
        co_await inner.addManual(scope, ssid, password);
    }
    QCoro::Task<> removeManual(QString scope, QString ssid) override {
        co_await inner.removeManual(scope, ssid);
    }
};

/** An AppController over real clients to a simulated controller, with stores in memory. */
struct WifiFlow {
    SimController sim;
    /* The scripted stores are held by their concrete types, which gives tests access to flags and
       counters that the interfaces lack. */
    std::shared_ptr<ScriptedProfileStore> profiles = std::make_shared<ScriptedProfileStore>();
    std::shared_ptr<SettingsStore> settings = std::make_shared<InMemorySettingsStore>();
    std::shared_ptr<ScriptedWifiStore> wifi = std::make_shared<ScriptedWifiStore>();
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<AppController> app;

    explicit WifiFlow(int sites = 1) {
        sim.seed(sites, 1);
        sim.start();
        /* These interface pointers share ownership with the members, so a flag set on wifi or
           profiles during a test reaches the store the app is using. */
        std::shared_ptr<ProfileStore> profileStore = profiles;
        std::shared_ptr<WifiPasswordStore> wifiStore = wifi;
        auto prompt = std::make_shared<ReviewPrompt>(settings, std::make_shared<StoreReviewer>());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderContainer::Override>{
            ProviderContainer::overrideWith(profileStoreProvider, profileStore),
            ProviderContainer::overrideWith(settingsStoreProvider, settings),
            ProviderContainer::overrideWith(wifiPasswordStoreProvider, wifiStore),
            ProviderContainer::overrideWith(reviewPromptProvider, prompt),
            ProviderContainer::overrideWith(clientFactoryProvider,
                                            std::make_shared<ClientFactory>(defaultClientFactory()))});
        /* Read only after all overrides are in place, so the controller is built on the test
           stores. */
        app = container->read(appControllerProvider);
    }
    /* The controller is released before the container it came from. The stores and the simulator
       go later, as members are destroyed after this body, so both are still there during the
       shutdown. */
    ~WifiFlow() {
        app.reset();
        container.reset();
    }
    const AppState &state() const { return app->state(); }
    /** Connects with the classic login, so the controller reveals its passwords. */
    void connect(bool withAdminLogin = true) {
        ConnectOptions options;
        if (withAdminLogin) {
            options.username = sim.classicUsername();
            options.password = sim.classicPassword();
        }
        /* Blocks until the attempt has finished, but does not check the outcome. A failed
           connection shows only in state().error, so a test that depends on it has to look there. */
        QCoro::waitFor(app->connect(sim.url(), sim.apiKey(), QStringLiteral("Bar"), std::nullopt, options));
    }
    void load() { QCoro::waitFor(app->loadWifiNetworks()); }
    /* The key under which the WiFi store keeps its entries; it is empty once no profile is
       selected. */
    QString scope() const { return app->_wifiScope(); }
    /* Counts listing requests from both APIs: paths containing "wlanconf" and paths ending in
       "/wifi/broadcasts". The log covers the simulator's whole run, so tests compare against an
       earlier count. */
    int wifiRequests() const {
        int n = 0;
        for (const auto &r : sim.requestLog())
            if (r.path.contains(QLatin1String("wlanconf")) ||
                r.path.endsWith(QLatin1String("/wifi/broadcasts")))
                ++n;
        return n;
    }
};

/** Names and passwords ("name=password", "name" without one) of a network list. */
inline QStringList describe(const QList<WifiNetwork> &networks) {
    QStringList out;
    for (const auto &n : networks)
        out << (n.password ? n.name + QLatin1Char('=') + *n.password : n.name) +
                   (n.manual ? QStringLiteral(" (m)") : QString());
    return out;
}
