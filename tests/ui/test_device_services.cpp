/*
 * Checks the services that tie the program to the device: the rule for asking for biometrics
 * again, the language choice, the tray icon and the switch for menu bar mode. QCoro::waitFor
 * drives each coroutine to its end inside the test, so the slots stay synchronous. Tasks expected
 * to throw go through failureOf, which turns the exception into a word while still inside a
 * coroutine. The scripted stores and tray are shared between a test and the code it exercises, so
 * a test can flip a refusal flag between two calls and read back what was kept.
 */
#include "core/core_fakes.h"
#include "platform/biometric_lock.h"
#include "platform/desktop_tray_service.h"
#include "state/language.h"
#include "state/menu_bar_mode.h"
#include "state/providers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

/** A tray service whose updates can be refused. */
class ScriptedMenuBar : public MenuBarService {
public:
    bool refuse = false;
    // Holds accepted values only, in call order: a refused call throws before it reaches the
    // append.
    QList<bool> applied;
    QCoro::Task<> init(bool) override { co_return; }
    QCoro::Task<> setEnabled(bool enabled) override {
        // The text matters: trayModeSwitch expects to find it again as the message of the
        // published error.
        if (refuse)
            throw std::runtime_error("tray refused");
        applied << enabled;
        co_return;
    }
};

/** The kind of failure a task ends with, or "" (waitFor itself does not survive a throwing task). */
QCoro::Task<QString> capture(QCoro::Task<> task) {
    // The order of the handlers counts. std::invalid_argument derives from std::exception, so with
    // the general handler first a rejected argument would be reported as "exception".
    try {
        co_await std::move(task);
    } catch (const std::invalid_argument &) {
        co_return QStringLiteral("invalid_argument");
    } catch (const std::exception &) {
        co_return QStringLiteral("exception");
    }
    co_return QString();
}

// A task can only be moved, not copied; capture takes it by value and so owns it until the
// awaiting is over.
QString failureOf(QCoro::Task<> task) { return QCoro::waitFor(capture(std::move(task))); }

} // namespace

class TestDeviceServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reauthenticationRule_data() {
        QTest::addColumn<qint64>("awayMs");
        QTest::addColumn<bool>("lockEnabled");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("expected");
        QTest::newRow("59 s") << qint64(59'000) << true << true << false;
        // The limit is inclusive: 59,999 ms still passes without a prompt, 60,000 ms asks.
        QTest::newRow("59.999 s") << qint64(59'999) << true << true << false;
        QTest::newRow("exactly 60 s") << qint64(60'000) << true << true << true;
        QTest::newRow("61 s") << qint64(61'000) << true << true << true;
        // An hour is far beyond the limit, so in these two rows the other condition alone has to
        // prevent the prompt.
        QTest::newRow("lock off") << qint64(3'600'000) << false << true << false;
        QTest::newRow("moment unknown") << qint64(3'600'000) << true << false << false;
    }
    void reauthenticationRule() {
        QFETCH(qint64, awayMs);
        QFETCH(bool, lockEnabled);
        QFETCH(bool, known);
        QFETCH(bool, expected);
        // The present is passed in as well, so no real clock is involved: the row "59.999 s" asks
        // at 10:00:59.999.
        const QDateTime left(QDate(2026, 3, 1), QTime(10, 0));
        const std::optional<QDateTime> moment = known ? std::optional<QDateTime>(left) : std::nullopt;
        QCOMPARE(shouldReauthenticate(moment, lockEnabled, left.addMSecs(awayMs)), expected);
    }

    void desktopBiometricsUnsupported() {
        DeviceBiometrics biometrics;
        QVERIFY(!QCoro::waitFor(biometrics.isSupported()));
        // An unsupported prompt has to answer false, not throw, since an exception would not
        // survive waitFor.
        QVERIFY(!QCoro::waitFor(biometrics.authenticate(QStringLiteral("why"))));
    }

    void languageChoice() {
        auto settings = std::make_shared<ScriptedSettingsStore>();
        settings->language = QStringLiteral("de");
        LanguageController language(settings);
        QCoro::waitFor(language.build());
        QCOMPARE(language.state(), std::optional<QString>(QStringLiteral("de")));

        // An invalid code fails before anything is stored.
        QCOMPARE(failureOf(language.select(QStringLiteral("fr"))), QStringLiteral("invalid_argument"));
        QCOMPARE(settings->language, std::optional<QString>(QStringLiteral("de")));

        QCoro::waitFor(language.select(std::nullopt));
        QCOMPARE(settings->language, std::nullopt);
        QCOMPARE(language.state(), std::nullopt);

        // A refused write still takes effect, then fails.
        settings->refuseWrites = true;
        // Created after the earlier selections, so the single signal counted below belongs to the
        // refused write.
        QSignalSpy changed(&language, &LanguageController::changed);
        QCOMPARE(failureOf(language.select(QStringLiteral("en"))), QStringLiteral("exception"));
        QCOMPARE(language.state(), std::optional<QString>(QStringLiteral("en")));
        QCOMPARE(changed.size(), 1);
    }

    void unknownStoredLanguageFollowsDevice() {
        auto settings = std::make_shared<ScriptedSettingsStore>();
        settings->language = QStringLiteral("fr");
        LanguageController language(settings);
        QCoro::waitFor(language.build());
        // The state is empty before loading too; isLoaded shows that build() finished and dropped
        // the unknown code.
        QVERIFY(language.isLoaded());
        QCOMPARE(language.state(), std::nullopt);
    }

    void trayCloseAndShowHide() {
        // Declared before the tray, so the tray is destroyed first, while the window it was given
        // still exists.
        QWindow window;
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DesktopTrayService tray;
        tray.setWindow(&window);
        QCoro::waitFor(tray.init(true));
        QVERIFY(tray.initialised() && tray.trayCreated() && tray.enabled());

        QMenu *menu = tray.menu();
        // The quick-create submenu, then the entries of the window.
        QCOMPARE(menu->actions().size(), 5);
        // The order is pinned here because the steps below trigger "show_hide" by its position, 2.
        QCOMPARE(menu->actions().at(0)->objectName(), QStringLiteral("quick_create"));
        QVERIFY(menu->actions().at(1)->isSeparator());
        QCOMPARE(menu->actions().at(2)->objectName(), QStringLiteral("show_hide"));
        QVERIFY(menu->actions().at(3)->isSeparator());
        QCOMPARE(menu->actions().at(4)->objectName(), QStringLiteral("quit"));
        QCOMPARE(tray.trayIcon()->toolTip(), QStringLiteral("Quorvel"));
        QVERIFY(!tray.trayIcon()->icon().isNull());

        // Tray mode on: closing hides the window; "Show/Hide window" brings it back.
        window.close();
        QVERIFY(!window.isVisible());
        menu->actions().at(2)->trigger();
        QVERIFY(window.isVisible());

        // Tray mode off: closing closes for good.
        QCoro::waitFor(tray.setEnabled(false));
        // Switching the mode must not hide the window by itself; otherwise the check after close()
        // would prove nothing.
        QVERIFY(window.isVisible());
        window.close();
        QVERIFY(!window.isVisible());
    }

    void trayModeSwitch() {
        auto settings = std::make_shared<ScriptedSettingsStore>();
        auto tray = std::make_shared<ScriptedMenuBar>();
        ProviderContainer container({ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider, settings),
                                     ProviderContainer::overrideWith<MenuBarService>(menuBarServiceProvider, tray)});
        AppState state;
        // A leftover error is planted so that a successful toggle can be seen to clear it.
        state.error = AppError::unknown(QStringLiteral("old"));
        QList<AppState> published;
        // Reads the variable that publish writes, so the second toggle starts from the result of
        // the first.
        auto current = [&] { return state; };
        auto publish = [&](const AppState &next) {
            state = next;
            published << next;
        };
        QCoro::waitFor(toggleMenuBarMode(container, current, publish));
        QVERIFY(state.menuBarModeEnabled);
        QVERIFY(!state.error);
        QVERIFY(settings->menuBarMode);
        QCOMPARE(tray->applied, QList<bool>{true});

        // A refused tray update restores the previous value and reports the failure.
        tray->refuse = true;
        QCoro::waitFor(toggleMenuBarMode(container, current, publish));
        QVERIFY(state.menuBarModeEnabled);
        QVERIFY(state.error.has_value());
        QCOMPARE(state.error->message, QStringLiteral("tray refused"));
        // The second toggle goes from true to false: false is published first, then the tray
        // throws, and true comes back together with the error. Counting from the end finds that
        // false as long as the restoring takes exactly one publication.
        QCOMPARE(published.at(published.size() - 2).menuBarModeEnabled, false);
    }
};

QTEST_MAIN(TestDeviceServices)
#include "test_device_services.moc"
