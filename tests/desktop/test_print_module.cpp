// Printing lives in a module that the program loads on its first print, so the window's start
// does not load Qt Print Support and Qt PDF; nor does the first frame with the screens wait for
// the controls' library.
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
    /** The program itself does not load Qt Print Support; the module does. */
    void librariesNeeded_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("printLibraries");
        QTest::newRow("program") << QStringLiteral(QUORVEL_BINARY) << false;
        QTest::newRow("application module") << QStringLiteral(QUORVEL_APP_MODULE) << false;
        QTest::newRow("print module") << QStringLiteral(QUORVEL_PRINT_MODULE) << true;
    }
    void librariesNeeded() {
        QFETCH(QString, file);
        QFETCH(bool, printLibraries);
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), file});
        QVERIFY(readelf.waitForFinished(10000));
        QCOMPARE(readelf.exitCode(), 0);
        const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
        QVERIFY(dynamic.contains(QLatin1String("(NEEDED)")));
        QVERIFY(dynamic.contains(QLatin1String("libQt6PrintSupport.so")) == printLibraries);
        QVERIFY(dynamic.contains(QLatin1String("libQt6Pdf.so")) == printLibraries);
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
     * library (the splash and the toasts' layer draw without it) nor the print libraries.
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
