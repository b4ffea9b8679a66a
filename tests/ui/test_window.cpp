/*
 * Checks how the application's main window is sized and placed, that the window shown at launch
 * matches the colours of the QML screens that follow it, and how the interface language is picked.
 * The slots share no members: each builds its own window, engine or harness, and the data-driven
 * ones run once per row. The application palette is the shared state here, so the backdrop test
 * saves it first and puts it back at its end.
 */
#include "app/application.h"
#include "app/launch_window.h"
#include "ui/shell/reverer_odi.h"
#include "ui/screen_harness.h"

#include <QQmlContext>
#include <QQmlExpression>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

class TestWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is a state the window is in before the options are applied; all four must end as
    // Qt::WindowNoState.
    void windowOptions_data() {
        QTest::addColumn<int>("initialState");
        QTest::newRow("normal") << int(Qt::WindowNoState);
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("full-screen") << int(Qt::WindowFullScreen);
        QTest::newRow("minimised") << int(Qt::WindowMinimized);
    }
    void windowOptions() {
        QFETCH(int, initialState);
        QQuickWindow window;
        window.setWindowStates(Qt::WindowStates(initialState));
        quorvel::applyWindowOptions(&window);
        QCOMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowNoState));
        // The usual size, on a screen too small for it as much as fits, starting on the screen.
        const QRect area = window.screen()->availableGeometry();
        // boundedTo takes the smaller width and the smaller height separately: an available area
        // of 1920x1040 gives 1180x820, one of 1024x768 gives 1024x768.
        QCOMPARE(window.size(), QSize(1180, 820).boundedTo(area.size()));
        QCOMPARE(window.minimumSize(), QSize(720, 560).boundedTo(area.size()));
        QVERIFY(area.contains(window.geometry()));
        QCOMPARE(window.title(), QStringLiteral("Quorvel for UniFi"));
        window.resize(600, 400); // the platform keeps it at the minimum
        QCOMPARE(window.minimumSize(), QSize(720, 560).boundedTo(area.size()));
    }
    /** A size asked for on the command line is kept, and the window still starts on the screen. */
    void askedSizeStartsOnScreen() {
        QQuickWindow window;
        const QRect area = window.screen()->availableGeometry();
        // 390x500 is below the usual minimum of 720x560 both ways, so this proves that an asked
        // size wins over it.
        quorvel::applyWindowOptions(&window, QSize(390, 500));
        QCOMPARE(window.size(), QSize(390, 500));
        QVERIFY(window.x() >= area.left() && window.y() >= area.top());
        // This size cannot fit, so the window must start exactly at the area's top-left corner.
        quorvel::applyWindowOptions(&window, area.size() + QSize(400, 300));
        QCOMPARE(window.position(), area.topLeft());
    }

    /**
     * The launcher draws the splash's backdrop before QML runs; the screens' content then draws
     * its own. Both must be the same colours, in both themes, or the window flickers at start.
     */
    void launchBackdropIsTheThemes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void launchBackdropIsTheThemes() {
        QFETCH(bool, dark);
        const QPalette before = QGuiApplication::palette();
        QPalette palette;
        // The palette is set before either window exists, because both the launch window and the
        // QML theme are expected to show the colours that belong to it.
        palette.setColor(QPalette::Window, dark ? QColor(0x0B1220) : QColor(0xF8FAFC));
        palette.setColor(QPalette::WindowText, dark ? QColor(0xF1F5F9) : QColor(0x0F172A));
        QGuiApplication::setPalette(palette);

        auto window = quorvel::createLaunchWindow(QSize(400, 300));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage launch = window->grabWindow();
        const quorvel::BackdropColours colours = quorvel::backdropColours(dark);
        // Drawn pixels may differ from the exact colour by up to 2 per channel: a red of 11
        // matches 13 but not 14.
        const auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
        };
        QVERIFY(near(launch.pixelColor(200, 0), colours.top));
        QVERIFY(near(launch.pixelColor(200, launch.height() - 1), colours.background));
        // Without this, a backdrop of one flat colour would pass both pixel checks.
        QVERIFY(colours.top != colours.background);
        // A larger window is covered edge to edge.
        window->resize(600, 500);
        // x = 590 lies beyond the first width of 400, so it has the right colour once the backdrop
        // has followed the resize; the check retries until then.
        QTRY_VERIFY(near(window->grabWindow().pixelColor(590, 0), colours.top));

        UiHarness ui;
        ui.start(QSize(400, 300));
        // Evaluates an expression in the QML context of the loaded content, so Theme resolves as
        // it does for the screens.
        const auto theme = [&](const char *expression) {
            QQmlExpression e(qmlContext(ui.content.get()), ui.content.get(), QString::fromLatin1(expression));
            return e.evaluate();
        };
        QCOMPARE(theme("Theme.dark").toBool(), dark);
        QCOMPARE(theme("Theme.background").value<QColor>(), colours.background);
        // The top colour is a mix of background and accent, so rounding is allowed here, while the
        // plain background must match exactly.
        QVERIFY(near(theme("Theme.mix(Theme.background, Theme.accent, 0.10)").value<QColor>(), colours.top));
        QGuiApplication::setPalette(before);
    }

    void rootLanguage() {
        QQmlEngine engine;
        RevererOdi root(&engine);
        // The first preferred locale, fr-FR, is passed over and the next one, de-DE, gives "de".
        root.setPreferredLocales({QStringLiteral("fr-FR"), QStringLiteral("de-DE")});
        QCOMPARE(root.language(), QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("Tray", "Quit"), QStringLiteral("Beenden"));
        root.setChosenLanguage(QStringLiteral("en"));
        QCOMPARE(root.language(), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("Tray", "Quit"), QStringLiteral("Quit"));
        // Clearing the choice hands the decision back to the preferred locales; with just fr-FR
        // among them the result falls back to "en".
        root.setChosenLanguage(std::nullopt);
        root.setPreferredLocales({QStringLiteral("fr-FR")});
        QCOMPARE(root.language(), QStringLiteral("en"));
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
