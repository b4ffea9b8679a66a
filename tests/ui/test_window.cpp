#include "app/application.h"
#include "app/reverer_odi.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

class TestWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QCOMPARE(window.size(), QSize(1180, 820));
        QCOMPARE(window.minimumSize(), QSize(720, 560));
        QCOMPARE(window.title(), QStringLiteral("Quorvel for UniFi"));
        window.resize(600, 400); // the platform keeps it at the minimum
        QVERIFY(window.minimumSize().width() == 720 && window.minimumSize().height() == 560);
    }

    void rootLanguage() {
        QQmlEngine engine;
        RevererOdi root(&engine);
        root.setPreferredLocales({QStringLiteral("fr-FR"), QStringLiteral("de-DE")});
        QCOMPARE(root.language(), QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("Tray", "Quit"), QStringLiteral("Beenden"));
        root.setChosenLanguage(QStringLiteral("en"));
        QCOMPARE(root.language(), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("Tray", "Quit"), QStringLiteral("Quit"));
        root.setChosenLanguage(std::nullopt);
        root.setPreferredLocales({QStringLiteral("fr-FR")});
        QCOMPARE(root.language(), QStringLiteral("en"));
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
