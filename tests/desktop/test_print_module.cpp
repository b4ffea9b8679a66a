// Printing lives in a module that the program loads on its first print, so the window's start
// does not load Qt Print Support and Qt PDF, and the demo's simulated controller in one that only a
// demo run loads; nor does the first frame with the screens wait for the controls' templates, and
// no screen loads Qt Quick Controls at all.
#include "platform/print_service.h"

#include <QCoro/QCoroTask>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

/** A PDF document of two A4 pages, each with a line of text. */
QByteArray twoA4Pages() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("first"));
    writer.newPage();
    painter.drawText(QPointF(100, 100), QStringLiteral("second"));
    painter.end();
    return buffer.data();
}

} // namespace

class TestPrintModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    /**
     * The libraries each part needs: the program and the application module need neither Qt Print
     * Support and Qt PDF (the print module's) nor Qt HTTP Server and Qt WebSockets (the demo
     * module's, for its simulated controller).
     */
    void librariesNeeded_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("printLibraries");
        QTest::addColumn<bool>("serverLibraries");
        QTest::newRow("program") << QStringLiteral(QUORVEL_BINARY) << false << false;
        QTest::newRow("application module") << QStringLiteral(QUORVEL_APP_MODULE) << false << false;
        QTest::newRow("print module") << QStringLiteral(QUORVEL_PRINT_MODULE) << true << false;
        QTest::newRow("demo module") << QStringLiteral(QUORVEL_DEMO_MODULE) << false << true;
    }
    void librariesNeeded() {
        QFETCH(QString, file);
        QFETCH(bool, printLibraries);
        QFETCH(bool, serverLibraries);
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), file});
        QVERIFY(readelf.waitForFinished(10000));
        QCOMPARE(readelf.exitCode(), 0);
        const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
        QVERIFY(dynamic.contains(QLatin1String("(NEEDED)")));
        QVERIFY(dynamic.contains(QLatin1String("libQt6PrintSupport.so")) == printLibraries);
        QVERIFY(dynamic.contains(QLatin1String("libQt6Pdf.so")) == printLibraries);
        QVERIFY(dynamic.contains(QLatin1String("libQt6HttpServer.so")) == serverLibraries);
        // Qt WebSockets comes with Qt HTTP Server.
        QVERIFY(serverLibraries || !dynamic.contains(QLatin1String("libQt6WebSockets.so")));
    }

    /** The print preview reads its documents through the module; without one they read as unreadable. */
    void readsPdfPagesThroughTheModule() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("print module")));
        const PdfPagesReader read = modulePdfPagesReader(
            {QStringLiteral("/nonexistent/libquorvel-print.so"), QStringLiteral(QUORVEL_PRINT_MODULE)});
        QVERIFY(!read(QByteArray("not a PDF")));
        const std::unique_ptr<PdfPages> pages = read(twoA4Pages());
        QVERIFY(pages);
        QCOMPARE(pages->pageCount(), 2);
        QCOMPARE(pages->pagePointSize(0).toSize(), QSize(595, 842));
        const QImage first = pages->render(0, QSize(60, 85));
        QCOMPARE(first.size(), QSize(60, 85));
    }

    /**
     * Up to the first frame that shows the screens, the program loads neither the controls'
     * templates (the splash and the toasts' layer draw without them) nor the print libraries.
     */
    void firstFrameLoadsNoControls() {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("QUORVEL_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("screens"));
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(QUORVEL_BINARY), {QStringLiteral("--demo")});
        QVERIFY(program.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).contains(QLatin1String("screens\n")));
        const QString loaded = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(loaded.contains(QLatin1String("libQt6Quick.so")), "the loader's report is missing");
        for (const char *library : {"libQt6QuickTemplates2.so", "libQt6QuickControls2.so", "libQt6PrintSupport.so"})
            QVERIFY2(!loaded.contains(QLatin1String(library)), library);
    }

    /**
     * The screens are built on Qt Quick Templates alone: a run that lists vouchers (the screenshot
     * tool on the demo's vouchers tab) and the self-test, which loads every QML file, load neither
     * Qt Quick Controls nor a style of it.
     */
    void screensLoadNoControls_data() {
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("done");
        QTest::addColumn<bool>("leaksChecked");
        QTest::newRow("vouchers tab")
            << QStringLiteral(QUORVEL_SCREENSHOTS_BINARY)
            << QStringList{QStringLiteral("--demo"), QStringLiteral("--demo-vouchers"), QStringLiteral("200"),
                           QStringLiteral("--show"), QStringLiteral("vouchers"), QStringLiteral("--size"),
                           QStringLiteral("1280x820"), QStringLiteral("--measure")}
            << QString() << true;
        // The self-test does not end free of leaks (LeakSanitizer finds the launcher's hand-over
        // of the application module, among others); in the sanitizer build that is not what this
        // run is about.
        QTest::newRow("self-test") << QStringLiteral(QUORVEL_BINARY) << QStringList{QStringLiteral("--self-test")}
                                   << QStringLiteral("self-test: ") << false;
    }
    void screensLoadNoControls() {
        QFETCH(QString, binary);
        QFETCH(QStringList, arguments);
        QFETCH(QString, done);
        QFETCH(bool, leaksChecked);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        if (!leaksChecked) {
            QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
            if (!asan.isEmpty())
                asan += QLatin1Char(':');
            env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral("detect_leaks=0"));
        }
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(binary, arguments);
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        if (!done.isEmpty())
            QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).contains(done));
        const QString loaded = QString::fromUtf8(program.readAllStandardError());
        // The controls were built: their templates are in.
        QVERIFY2(loaded.contains(QLatin1String("libQt6QuickTemplates2.so")), "the loader's report is missing");
        for (const char *library : {"libQt6QuickControls2.so", "libQt6QuickControls2Impl.so",
                                    "libqtquickcontrols2plugin.so", "libqtquickcontrols2basicstyleplugin.so",
                                    "libqtquickcontrols2implplugin.so"})
            QVERIFY2(!loaded.contains(QLatin1String(library)), library);
    }

    /** The first call loads the module; the printers come from it. */
    void loadsOnFirstUse() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("print module")));
        auto service = makeDesktopPrintService({QStringLiteral("/nonexistent/libquorvel-print.so"),
                                                QStringLiteral(QUORVEL_PRINT_MODULE)});
        const QStringList printers = QCoro::waitFor(service->printers());
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
        if (lpstat.waitForFinished(10000) && lpstat.exitCode() == 0) {
            QStringList expected = QString::fromUtf8(lpstat.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QStringList got = printers;
            expected.sort();
            got.sort();
            QCOMPARE(got, expected);
        }
    }

    /** Without the module nothing prints and nothing crashes; the builder is never asked. */
    void withoutModule() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no print module")));
        auto service = makeDesktopPrintService({QStringLiteral("/nonexistent/libquorvel-print.so")});
        bool built = false;
        const bool printed = QCoro::waitFor(service->print(QStringLiteral("job"), QPageLayout(),
                                                           [&built](const QPageLayout &) {
                                                               built = true;
                                                               return QByteArray();
                                                           }));
        QVERIFY(!printed);
        QVERIFY(!built);
        QVERIFY(QCoro::waitFor(service->printers()).isEmpty());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no print module")));
        const PdfPagesReader read = modulePdfPagesReader({QStringLiteral("/nonexistent/libquorvel-print.so")});
        QVERIFY(!read(QByteArray("%PDF-1.4")));
    }
};

QTEST_MAIN(TestPrintModule)
#include "test_print_module.moc"
