#pragma once

#include "app/application.h"
#include "core/core_fakes.h"
#include "ui/shell/reverer_odi.h"
#include "ui/shell/biometric_gate_model.h"
#include "ui/shell/shell_model.h"
#include "ui/shell/biometric_gate_model.h"
#include "platform/biometric_lock.h"
#include "platform/menu_bar_service.h"
#include "state/app_controller.h"
#include "state/device_providers.h"
#include "state/providers.h"
#include "state/wifi_password_store.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>

#include <memory>

/** A controller whose state a test can publish directly. */
class PublishingController : public AppController {
public:
    using AppController::AppController;
    using AppController::publish;
};

/** Device authentication that answers as told and counts the prompts. */
class ScriptedBiometrics : public Biometrics {
public:
    bool answer = true;
    int prompts = 0;
    QCoro::Task<bool> isSupported() override { co_return true; }
    QCoro::Task<bool> authenticate(QString) override {
        ++prompts;
        co_return bool(answer);
    }
};

/**
 * The real window and screens over in-memory stores: find controls by key, tap, type, read and
 * wait. The controller and the stores are reachable for arranging and checking state.
 */
class UiHarness {
public:
    std::shared_ptr<ScriptedProfileStore> profiles = std::make_shared<ScriptedProfileStore>();
    /** A returning user's settings unless a test says otherwise. */
    std::shared_ptr<ScriptedSettingsStore> settings = [] {
        auto s = std::make_shared<ScriptedSettingsStore>();
        s->onboardingSeen = true;
        return s;
    }();
    std::shared_ptr<ScriptedBiometrics> biometrics = std::make_shared<ScriptedBiometrics>();
    /** More overrides (a scan, a client factory) for both containers; set before `start`. */
    std::vector<ProviderContainer::Override> extra;
    std::unique_ptr<ProviderContainer> storeContainer;
    std::shared_ptr<PublishingController> controller;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<RevererOdi> root;
    ShellModel *shell = nullptr;
    BiometricGateModel *gate = nullptr;
    QQuickWindow *window = nullptr;
    std::unique_ptr<QQuickWindow> ownedWindow;
    /** The main content in the window (before the engine goes). */
    std::unique_ptr<QQuickItem> content;
    /** The motion setting is the desktop's, as in the application, instead of `start`'s choice. */
    bool followDesktopMotion = false;
    /** Share links handed over before the screens are built, as from the command line. */
    QStringList shareLinks;

    /** Builds everything; `arrange` may change the stores before the screens start. */
    void start(QSize size = QSize(1180, 820), bool reducedMotion = true) {
        auto overrides = [this] {
            std::vector<ProviderContainer::Override> list{
                ProviderContainer::overrideWith<ProfileStore>(profileStoreProvider, profiles),
                ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider, settings),
                ProviderContainer::overrideWith<MenuBarService>(menuBarServiceProvider,
                                                                std::make_shared<NoopMenuBarService>()),
                ProviderContainer::overrideWith<Biometrics>(biometricsProvider, biometrics),
                ProviderContainer::overrideWith<WifiPasswordStore>(wifiPasswordStoreProvider,
                                                                   std::make_shared<InMemoryWifiPasswordStore>()),
                // Sample controllers on other addresses are never contacted.
                ProviderContainer::overrideWith<ClientFactory>(
                    clientFactoryProvider, std::make_shared<ClientFactory>(quorvel::loopbackOnly(defaultClientFactory())))};
            list.insert(list.end(), extra.begin(), extra.end());
            return list;
        };
        storeContainer = std::make_unique<ProviderContainer>(overrides());
        controller = std::make_shared<PublishingController>(*storeContainer);
        controller->build();
        auto all = overrides();
        all.push_back(ProviderContainer::overrideWith<AppController>(appControllerProvider, controller));
        container = std::make_unique<ProviderContainer>(std::move(all));
        engine = std::make_unique<QQmlApplicationEngine>();
        root = std::make_unique<RevererOdi>(engine.get());
        root->setPreferredLocales({QStringLiteral("en-US")});
        shell = quorvel::installServices(*engine, *container, *root);
        if (!followDesktopMotion)
            shell->setReducedMotion(reducedMotion);
        gate = BiometricGateModel::create(engine.get(), nullptr);
        // As the application does: a plain window, the screens loaded into it.
        ownedWindow = std::make_unique<QQuickWindow>();
        window = ownedWindow.get();
        window->resize(size);
        for (const QString &link : shareLinks)
            shell->receiveShareLink(link);
        content.reset(quorvel::loadScreens(*engine, window));
        QVERIFY(content);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    ~UiHarness() {
        content.reset();
        engine.reset();
        root.reset();
        ownedWindow.reset();
    }

    /** Every item with the key in the visual tree (repeater delegates have no QObject parent). */
    QList<QQuickItem *> all(const QString &key) const {
        QList<QQuickItem *> result;
        if (!window)
            return result;
        QList<QQuickItem *> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == key)
                result << item;
            pending << item->childItems();
        }
        return result;
    }
    QQuickItem *find(const QString &key) const { return all(key).value(0); }
    /** The items with a key that are visible on screen. */
    QList<QQuickItem *> visibleAll(const QString &key) const {
        QList<QQuickItem *> result;
        for (QQuickItem *item : all(key))
            if (item->isVisible())
                result << item;
        return result;
    }
    bool shows(const QString &key) const { return !visibleAll(key).isEmpty(); }
    bool waitFor(const QString &key, int timeoutMs = 5000) const {
        return QTest::qWaitFor([&] { return shows(key); }, timeoutMs);
    }
    void tap(const QString &key) const {
        QQuickItem *item = visibleAll(key).value(0);
        QVERIFY2(item, qPrintable(QStringLiteral("no visible item %1").arg(key)));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    /**
     * A tap after the screen settled that never counts as the second half of a double click:
     * buttons that replace each other in the same place (a wizard's footer) get one click each.
     */
    void tapAlone(const QString &key) const {
        settle(key);
        QQuickItem *item = visibleAll(key).value(0);
        QVERIFY2(item, qPrintable(QStringLiteral("no visible item %1").arg(key)));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint(),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    }
    /**
     * Waits until the item with the key has stayed in place for 100 ms (a page still sliding in or
     * laying out on a loaded machine moves its controls away from where a tap would land).
     */
    void settle(const QString &key) const {
        auto position = [&] {
            QQuickItem *item = visibleAll(key).value(0);
            return item ? item->mapToScene(QPointF()) : QPointF(-1, -1);
        };
        QPointF last = position();
        QElapsedTimer still;
        still.start();
        QTest::qWaitFor([&] {
            const QPointF now = position();
            if (now != last) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= 100;
        }, 3000);
    }
    /**
     * Taps a profile tile to connect. The landing may still be laying out under load, so the tap
     * waits for the tile to stop moving, and is repeated once if the first never reached it.
     */
    void connectTo(const QString &key) const {
        QVERIFY2(waitFor(key), qPrintable(QStringLiteral("no visible item %1").arg(key)));
        auto started = [&] { return controller->state().connecting || controller->state().screen != AppScreen::connect; };
        tapAlone(key);
        if (!QTest::qWaitFor(started, 2000) && shows(key))
            tapAlone(key);
    }
    /** The dialog host's page made from the module's file `name` + ".qml", as screens open it. */
    QQmlComponent *pageComponent(const QString &name) const {
        QQmlComponent *component = nullptr;
        QMetaObject::invokeMethod(find(QStringLiteral("dialog-host")), "page", Q_RETURN_ARG(QQmlComponent *, component),
                                  Q_ARG(QString, name));
        return component;
    }
    QString text(const QString &key) const {
        QQuickItem *item = visibleAll(key).value(0);
        return item ? item->property("text").toString() : QString();
    }
    void type(const QString &key, const QString &text) const {
        settle(key);
        tap(key);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    void publish(const std::function<void(AppState &)> &change) const {
        AppState next = controller->state();
        change(next);
        controller->publish(next);
    }
    /** Saves the window into $QUORVEL_GRAB_DIR, when set, for looking at while developing. */
    void grab(const QString &name) const {
        const QString dir = qEnvironmentVariable("QUORVEL_GRAB_DIR");
        if (!dir.isEmpty())
            window->grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    /** Waits until the splash is gone and the home screen is in place. */
    bool waitForHome() const {
        return QTest::qWaitFor([&] { return find(QStringLiteral("home-screen")) && !shows(QStringLiteral("splash-screen")); }, 5000);
    }
};
