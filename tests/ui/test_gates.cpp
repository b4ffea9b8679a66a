#include "screen_harness.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QScopeGuard>

class TestGates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test. In test mode QStandardPaths points to separate directories, so the
    // kdeglobals file written further down does not replace the user's own.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    void lockAfterAMinuteInTheBackground_data() {
        QTest::addColumn<int>("secondsAway");
        QTest::addColumn<bool>("locked");
        QTest::newRow("59 s") << 59 << false;
        QTest::newRow("61 s") << 61 << true;
    }
    void lockAfterAMinuteInTheBackground() {
        QFETCH(int, secondsAway);
        QFETCH(bool, locked);
        UiHarness ui;
        ui.settings->biometricLock = true;
        QDateTime now = QDateTime::currentDateTime();
        ui.start();
        // The lambda captures the variable by reference, so advancing it moves the gate's time
        // without any waiting.
        ui.gate->setClock([&now] { return now; });
        QVERIFY(ui.waitForHome());
        // This prompt belongs to the start; the later counts build on it.
        QCOMPARE(ui.biometrics->prompts, 1);

        // A page left open before going away.
        ui.publish([](AppState &s) {
            AppError error;
            error.message = QStringLiteral("Controller unreachable");
            s.error = error;
        });
        QVERIFY(ui.waitFor(QStringLiteral("error-alert")));

        // Refused from here on, or the prompt on return would open the lock again before the lock
        // screen could be examined.
        ui.biometrics->answer = false;
        ui.gate->applicationStateChanged(Qt::ApplicationHidden);
        now = now.addSecs(30);
        // Only the first moment in the background counts.
        ui.gate->applicationStateChanged(Qt::ApplicationSuspended);
        // The absence is split in two: 61 s is 30 + 31. Were the second event to restart the
        // count, only 31 s would be seen and the lock would stay open.
        now = now.addSecs(secondsAway - 30);
        ui.gate->applicationStateChanged(Qt::ApplicationActive);
        if (locked) {
            QVERIFY(ui.waitFor(QStringLiteral("lock-screen")));
            QTRY_VERIFY(!ui.find(QStringLiteral("home-screen")));
            // Nothing stays open above the lock screen.
            QVERIFY(!ui.shows(QStringLiteral("error-alert")));
            // The alert has to be out of sight at once, but its item may need some more turns of
            // the event loop to disappear.
            QTRY_VERIFY(!ui.find(QStringLiteral("error-alert")));
            QTRY_COMPARE(ui.biometrics->prompts, 2);
            // A refused prompt leaves the lock screen; "Unlock" asks again and then opens.
            ui.biometrics->answer = true;
            ui.tap(QStringLiteral("biometric-unlock"));
            QVERIFY(ui.waitForHome());
            QCOMPARE(ui.biometrics->prompts, 3);
        } else {
            // There is no event to wait for when nothing should happen, so a short pause gives a
            // wrong lock the chance to show.
            QTest::qWait(100);
            QVERIFY(!ui.shows(QStringLiteral("lock-screen")));
            QVERIFY(ui.find(QStringLiteral("home-screen")));
            QVERIFY(ui.shows(QStringLiteral("error-alert")));
            QCOMPARE(ui.biometrics->prompts, 1);
        }
    }

    void lockOffIgnoresLifecycle() {
        UiHarness ui;
        QDateTime now = QDateTime::currentDateTime();
        ui.start();
        ui.gate->setClock([&now] { return now; });
        QVERIFY(ui.waitForHome());
        ui.gate->applicationStateChanged(Qt::ApplicationHidden);
        // An hour is well past the limit, so only the lock being off can explain that no prompt
        // comes.
        now = now.addSecs(3600);
        ui.gate->applicationStateChanged(Qt::ApplicationActive);
        QTest::qWait(100);
        QVERIFY(!ui.shows(QStringLiteral("lock-screen")));
        QCOMPARE(ui.biometrics->prompts, 0);
    }

    void splashTimeline_data() {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("reduced motion") << true;
        QTest::newRow("full motion") << false;
    }
    void splashTimeline() {
        QFETCH(bool, reduced);
        QElapsedTimer clock;
        clock.start();
        UiHarness ui;
        ui.start(QSize(1180, 820), reduced);
        // The logo stands there from the start without motion; with motion it starts transparent
        // and is built after the first frame, long before the home screen.
        if (reduced)
            QVERIFY(ui.find(QStringLiteral("splash-logo")));
        QTRY_VERIFY(ui.find(QStringLiteral("splash-logo")));
        QVERIFY(!ui.find(QStringLiteral("home-screen")));
        QVERIFY(QTest::qWaitFor([&] { return ui.find(QStringLiteral("home-screen")) != nullptr; }, 4000));
        const qint64 mountedAt = clock.elapsed();
        QVERIFY2(mountedAt >= 1300, qPrintable(QString::number(mountedAt)));
        if (reduced) {
            // No fade: the splash is gone the moment the home screen is there.
            QVERIFY(!ui.shows(QStringLiteral("splash-screen")));
        } else {
            QVERIFY(ui.shows(QStringLiteral("splash-screen")));
            QTRY_VERIFY_WITH_TIMEOUT(!ui.shows(QStringLiteral("splash-screen")), 2000);
            QVERIFY(clock.elapsed() >= 1800);
        }
    }

    // The desktop's motion setting is read off the window's thread: the splash starts with motion
    // and stands still once the answer comes (here KDE's, with animations turned off).
    void splashFollowsTheDesktopsLateAnswer() {
        const QString configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY(QDir().mkpath(configDir));
        QFile globals(QDir(configDir).filePath(QStringLiteral("kdeglobals")));
        QVERIFY(globals.open(QIODevice::WriteOnly));
        globals.write("[KDE]\nAnimationDurationFactor=0\n");
        globals.close();
        const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP"), forced = qgetenv("QUORVEL_REDUCED_MOTION");
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qunsetenv("QUORVEL_REDUCED_MOTION");
        // Also runs when a failed check returns early, so later tests do not inherit the KDE
        // setting. Being declared before the harness, it restores the environment only after the
        // harness is destroyed.
        const auto restore = qScopeGuard([&] {
            globals.remove();
            qputenv("XDG_CURRENT_DESKTOP", desktop);
            if (!forced.isEmpty())
                qputenv("QUORVEL_REDUCED_MOTION", forced);
        });

        UiHarness ui;
        ui.followDesktopMotion = true;
        ui.start();
        // Fetched right after the start and kept, so the checks see this same splash change while
        // it is showing.
        QObject *splash = ui.find(QStringLiteral("splash-root"));
        QVERIFY(splash);
        QTRY_VERIFY(ui.shell->reducedMotion());
        QTRY_VERIFY(splash->property("reduced").toBool());
        // Without motion the splash goes as soon as the home screen is there.
        QTRY_VERIFY_WITH_TIMEOUT(ui.find(QStringLiteral("home-screen")) != nullptr, 4000);
        QVERIFY(!ui.shows(QStringLiteral("splash-screen")));
    }

    void onboardingOnceUntilFinished() {
        UiHarness ui;
        ui.settings->onboardingSeen = false;
        ui.start();
        QVERIFY(ui.waitFor(QStringLiteral("onboarding-screen")));
        QCOMPARE(ui.text(QStringLiteral("onboarding-next")), QStringLiteral("Next"));
        // Three taps lead from the first page to the fourth, where the button changes its label.
        for (int page = 1; page < 4; ++page) {
            ui.tap(QStringLiteral("onboarding-next"));
            QTest::qWait(50);
        }
        QTRY_COMPARE(ui.text(QStringLiteral("onboarding-next")), QStringLiteral("Get started"));
        // Profiles are loaded only once the onboarding is done.
        QVERIFY(ui.controller->state().profiles.isEmpty());
        // Stored just before the last tap, so finding the profile in the state proves that the
        // loading came afterwards.
        ui.profiles->profiles = {Profile{QStringLiteral("p1"), QStringLiteral("Bistro"), {}, std::nullopt, std::nullopt}};
        ui.tap(QStringLiteral("onboarding-next"));
        QVERIFY(ui.waitFor(QStringLiteral("connect-landing")));
        QVERIFY(ui.settings->onboardingSeen);
        QTRY_COMPARE(ui.controller->state().profiles.size(), 1);
    }

    /**
     * A returning user gets the landing and nothing before it: the introduction is not made even
     * for a moment (it would cost its fonts and items at every start). What a loader gives up is
     * deleted later, so an introduction made and dropped at once would still be found here.
     */
    void returningUserNeverGetsTheIntroduction() {
        UiHarness ui;
        ui.start();
        QQmlComponent component(ui.engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/OnboardingGate.qml")));
        std::unique_ptr<QObject> gate(component.create());
        QVERIFY2(gate, qPrintable(component.errorString()));
        QPointer<QObject> introduction;
        QObject *landing = nullptr;
        QElapsedTimer clock;
        clock.start();
        while (!landing && clock.elapsed() < 5000) {
            if (!introduction)
                introduction = gate->findChild<QObject *>(QStringLiteral("onboarding-screen"));
            landing = gate->findChild<QObject *>(QStringLiteral("connect-landing"));
            QCoreApplication::processEvents();
        }
        QVERIFY(landing);
        QVERIFY(!introduction);
    }

    void refusedOnboardingWriteStillShowsLanding() {
        UiHarness ui;
        ui.settings->onboardingSeen = false;
        ui.settings->refuseWrites = true;
        ui.start();
        QVERIFY(ui.waitFor(QStringLiteral("onboarding-skip")));
        ui.tap(QStringLiteral("onboarding-skip"));
        QVERIFY(ui.waitFor(QStringLiteral("connect-landing")));
        // One write was attempted and the flag is still false: the refusal was met, not avoided,
        // and did not hold back the landing page.
        QCOMPARE(ui.settings->onboardingWrites, 1);
        QVERIFY(!ui.settings->onboardingSeen);
    }
};

QTEST_MAIN(TestGates)
#include "test_gates.moc"
