/*
 * Drives printing from the window down to the bytes that leave the app, against a simulated
 * controller. For the wizard slots, Walk brings up a connected window with a given print service;
 * they tap controls by key, wait for the state to follow, and mostly read the result back from the
 * screen or from the QR codes of the PDF. The two receipt printer slots build their own UiHarness
 * around a stored printer address and check the message shown or the ticket received. The previews
 * depend on the PDF reader that initTestCase sets before the first slot.
 */
#include "output_test_util.h"
#include "platform/print_service.h"
#include "fake_receipt_printer.h"
#include "print_fakes.h"
#include "qr_decode.h"
#include "private_cups.h"
#include "ui/screen_harness.h"
#include "ui/sim_profile.h"

#include "platform/desktop_tray_service.h"
#include "platform/file_export.h"
#include "platform/receipt_printer.h"
#include "sim_controller.h"
#include "state/label_template_store.h"
#include "state/secure_storage.h"
#include "ui/print/print_preview.h"
#include "ui/shell/tray_quick_create.h"

#include <QAction>
#include <QCoroTask>
#include <QMenu>
#include <QPrinterInfo>
#include <QQmlComponent>

namespace {

/** Prints straight to one CUPS queue, as if that printer had been picked in the print dialog. */
class QueuePrintService : public PrintService {
  public:
    // The queue's name, to be set before the first print.
    QString printer;
    QCoro::Task<bool> print(QString job, QPageLayout initial, PdfDocumentBuilder build) override {
        co_return DesktopPrintService::printTo(printer, job, initial, build);
    }
    // The system's real list, so that a queue added by the test shows up in the wizard's printer
    // list.
    QCoro::Task<QStringList> printers() override { co_return QPrinterInfo::availablePrinterNames(); }
};

/** The window connected to the simulated controller, its vouchers and networks loaded. */
struct Walk {
    // Members are destroyed in reverse order, so the window goes away before the controller it is
    // connected to.
    SimController sim;
    UiHarness ui;
    std::shared_ptr<DesktopShareSheet> shareSheet = std::make_shared<DesktopShareSheet>();
    // Kept next to the override so that a slot can still reach the service once the window uses
    // it.
    std::shared_ptr<PrintService> printService;

    // Has to run before open. The check macros return from this function, not from the slot that
    // called it; the failure is still recorded for that slot.
    void start(std::shared_ptr<PrintService> service) {
        printService = std::move(service);
        sim.seed(1, 12);
        sim.start();
        ui.profiles->profiles = {profileFor(sim)};
        // The selection has to name the profile made by profileFor; the same id is part of the key
        // "profile-p1" waited for below.
        ui.profiles->selected = QStringLiteral("p1");
        // These replacements are in place before ui.start brings up the window. Label templates go
        // to a store in memory, so each walk begins without saved ones.
        ui.extra = {
            ProviderContainer::overrideWith<ShareSheet>(shareSheetProvider, shareSheet),
            ProviderContainer::overrideWith<PrintService>(printServiceProvider, printService),
            ProviderContainer::overrideWith<LabelTemplateStore>(
                labelTemplateStoreProvider,
                std::make_shared<LabelTemplateStore>(std::make_shared<InMemoryKeyValueStore>()))};
        ui.start(QSize(900, 1600)); // tall enough that every control is above the footer
        ui.shell->setShareSheet(shareSheet.get());
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));
        ui.connectTo(QStringLiteral("profile-p1"));
        // Connecting goes on in the background. The home screen and the selected site are both
        // waited for before anything is loaded from the controller.
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ui.controller->state().selectedSite.has_value(), 10000);
        // waitFor runs a local event loop until the task ends, so both lists are filled when the
        // next line is reached.
        QCoro::waitFor(ui.controller->loadVouchers());
        QCoro::waitFor(ui.controller->loadWifiNetworks());
        // shareA4Sheet takes the first three vouchers, the largest number a slot here needs.
        QVERIFY(ui.controller->state().allVouchers.size() >= 3);
    }

    /** Opens the wizard the way the tabs do, with the state's networks. */
    void open(const QList<Voucher> &vouchers) {
        QQuickItem *host = ui.find(QStringLiteral("dialog-host"));
        QVERIFY(host);
        QVariantList list;
        for (const Voucher &v : vouchers)
            list << QVariant::fromValue(v);
        QQmlComponent *page = nullptr;
        // Asks the dialog host's QML function for the wizard's component. If the call does not
        // succeed the pointer stays null, which the check after it catches.
        QMetaObject::invokeMethod(host, "page", Q_RETURN_ARG(QQmlComponent *, page),
                                  Q_ARG(QString, QStringLiteral("PrintWizard")));
        QVERIFY(page);
        QQuickItem *opened = nullptr;
        const QVariant properties = QVariantMap{{QStringLiteral("vouchers"), list}};
        // Opens the component with the vouchers as initial properties. No networks are passed, so
        // the wizard has to take them from the state.
        QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QQuickItem *, opened), Q_ARG(QQmlComponent *, page),
                                  Q_ARG(QVariant, properties), Q_ARG(QVariant, QVariant()));
        QVERIFY(opened);
        QVERIFY(ui.waitFor(QStringLiteral("print-wizard")));
        QTest::qWait(300); // slid in
    }

    bool enabled(const QString &key) const {
        // value(0) gives null when no visible item has the key, so the result is false for a
        // missing control as well as for a disabled one. A negated call therefore does not prove
        // that the control is there.
        QQuickItem *item = ui.visibleAll(key).value(0);
        return item && item->isEnabled();
    }
};

/**
 * The QR codes' payloads read as UTF-8 bytes. zbar otherwise guesses the character set of a
 * short byte-mode code and may take "Café" for Shift-JIS; phones read such codes as UTF-8.
 */
QStringList decodeUtf8QrCodes(const QImage &image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // Widening the width before multiplying keeps the size from overflowing int. The bytes may
    // start uninitialized because the loop fills every row.
    QByteArray raw(qsizetype(grey.width()) * grey.height(), Qt::Uninitialized);
    // QImage pads each row to a multiple of four bytes, while zbar expects the rows without gaps.
    // At a width of 1009 pixels a row takes 1012 bytes, so copying the image as one block would
    // shift each row by three more bytes.
    for (int y = 0; y < grey.height(); ++y)
        memcpy(raw.data() + qsizetype(y) * grey.width(), grey.constScanLine(y), size_t(grey.width()));
    zbar::ImageScanner scanner;
    // Turns every kind of code off and then QR codes on again; in the other order QR codes would
    // be off as well.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // Binary mode hands out the payload bytes as they are, without zbar's conversion.
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    // "Y800" is one brightness byte per pixel. The image only borrows the buffer, so raw must live
    // until the scan is done.
    zbar::Image zimage(unsigned(grey.width()), unsigned(grey.height()), "Y800", raw.constData(), unsigned(raw.size()));
    scanner.scan(zimage);
    QStringList found;
    for (auto symbol = zimage.symbol_begin(); symbol != zimage.symbol_end(); ++symbol)
        found << QString::fromUtf8(symbol->get_data());
    // Detaches the buffer, which still belongs to raw.
    zimage.set_data(nullptr, 0);
    return found;
}

// Codes are found in scan order, not in voucher order, so both sides of a comparison are sorted
// first.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

/** A returning user's settings whose only quick-create preset prints what it creates. */
class PrintingPresetSettings : public ScriptedSettingsStore {
  public:
    PrintingPresetSettings() { onboardingSeen = true; }
    QCoro::Task<std::optional<QList<VoucherPreset>>> getVoucherPresets() override {
        // The label becomes part of the key of the quick-create button, "quick-Counter pass". The
        // count of 1 is why the slots expect exactly one voucher.
        VoucherPreset preset{QStringLiteral("Counter pass"), 120, 1, 1};
        preset.printAfterCreate = true;
        co_return QList<VoucherPreset>{preset};
    }
};

} // namespace

class TestPrintWalks : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        // The previews read their documents with the print module's code, linked in here.
        setPdfPagesReader(&DesktopPrintService::readPdfPages);
    }

    // Runs before each slot and points the standard paths at test directories, away from the
    // user's own settings and files.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    /** A4 with three vouchers: "Save / share A4 PDF" hands a PDF with their three QR codes to the share page. */
    void shareA4Sheet() {
        Walk walk;
        walk.start(std::make_shared<RecordingPrintService>());
        const QList<Voucher> vouchers = walk.ui.controller->state().allVouchers.mid(0, 3);
        walk.open(vouchers);
        QCOMPARE(walk.ui.text(QStringLiteral("print-selection")), QStringLiteral("3 vouchers selected"));
        // A4 is chosen from the start, so this walk never taps a format.
        QVERIFY(walk.ui.find(QStringLiteral("print-format-a4"))->property("chosen").toBool());
        walk.ui.grab(QStringLiteral("print-step0"));
        // A4 has no set-up page: the next page is already the one with the preview and the
        // buttons.
        walk.ui.tapAlone(QStringLiteral("print-next"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("save-pdf-button")));
        QCOMPARE(walk.ui.text(QStringLiteral("print-summary")), QStringLiteral("3 vouchers selected · A4"));
        QVERIFY(walk.ui.shows(QStringLiteral("print-button")));
        // The preview shows the sheet's page once built and rendered off the GUI thread.
        QVERIFY(walk.ui.waitFor(QStringLiteral("print-preview-page-0"), 15000));
        QTRY_VERIFY_WITH_TIMEOUT(walk.ui.find(QStringLiteral("print-preview-page-0"))->property("rendered").toBool(), 15000);
        walk.ui.grab(QStringLiteral("print-step2-a4"));

        walk.ui.tapAlone(QStringLiteral("save-pdf-button"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("share-page"), 10000));
        // The share sheet holds the request while its page is open, so the file can be taken from
        // there without saving it anywhere.
        QVERIFY(walk.shareSheet->pendingRequest().has_value());
        const QList<ShareFile> files = walk.shareSheet->pendingRequest()->files;
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].suggestedName, QStringLiteral("unifi-vouchers.pdf"));
        // The codes are read from the very bytes handed over for sharing, not from the preview on
        // screen.
        LoadedPdf pdf(files[0].bytes);
        QVERIFY(pdf.ok());
        QStringList expected;
        for (const Voucher &v : vouchers)
            expected << v.code;
        QCOMPARE(sorted(decodeQrCodes(pdf.render(0, 3))), sorted(expected));
    }

    /** Labels for the controller's guest network, printed through a private CUPS queue. */
    void printLabelsThroughCups() {
        // Declared before the walk, so the scheduler outlives the window that prints to it. Where
        // CUPS cannot be started the slot is skipped with the reason instead of failing.
        PrivateCups cups;
        QString why;
        if (!cups.start(&why))
            QSKIP(qPrintable(why));
        // Gives the path of the file the queue prints into, or an empty string with the reason in
        // why.
        const QString out = cups.addQueue(QStringLiteral("quorvel-labels"), QStringLiteral("labels.pdf"), &why);
        if (out.isEmpty())
            QSKIP(qPrintable(why));
        // The new queue may take a moment to appear in Qt's printer list.
        QTRY_VERIFY_WITH_TIMEOUT(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("quorvel-labels")), 10000);
        auto service = std::make_shared<QueuePrintService>();
        service->printer = QStringLiteral("quorvel-labels");

        Walk walk;
        walk.start(service);
        QTRY_VERIFY_WITH_TIMEOUT(!walk.ui.controller->state().visibleWifiNetworks().isEmpty(), 10000);
        const Voucher first = walk.ui.controller->state().allVouchers.at(0);
        walk.open({first});
        walk.ui.tapAlone(QStringLiteral("print-format-label"));
        // Labels need a page of settings before the preview, and the button's text changes to say
        // so.
        QTRY_COMPARE(walk.ui.text(QStringLiteral("print-next")), QStringLiteral("Set up label"));
        walk.ui.tapAlone(QStringLiteral("print-next"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("label-ssid")));
        QVERIFY(!walk.enabled(QStringLiteral("print-next"))); // no WiFi data yet
        QVERIFY(walk.ui.shows(QStringLiteral("label-wifi-hint")));

        // The drop-down offers only the guest network; picking it fills name and password.
        QQuickItem *select = walk.ui.find(QStringLiteral("label-controller-network"));
        QVERIFY(select && select->isVisible());
        const QStringList offered = select->property("model").toStringList();
        // "Café Staff" must not be in the list, as vouchers are for the guest network. A failure
        // prints the names that were offered.
        QVERIFY2(!offered.contains(QStringLiteral("Café Staff")), qPrintable(offered.join(QLatin1Char(','))));
        const int guest = int(offered.indexOf(QStringLiteral("Café Guest")));
        QVERIFY(guest >= 0);
        // Sends the signal that a pick in the drop-down would send, without opening its popup.
        QMetaObject::invokeMethod(select, "activated", Q_ARG(int, guest));
        QCOMPARE(walk.ui.text(QStringLiteral("label-ssid")), QStringLiteral("Café Guest"));
        // The controller's list carries no passphrase: it is typed, in clear text.
        QCOMPARE(walk.ui.text(QStringLiteral("label-wifi-password")), QString());
        // The name alone is not enough to go on; the password is still missing.
        QVERIFY(!walk.enabled(QStringLiteral("print-next")));
        walk.ui.type(QStringLiteral("label-wifi-password"), QStringLiteral("espresso2024"));
        QCOMPARE(walk.ui.text(QStringLiteral("label-wifi-password")), QStringLiteral("espresso2024"));
        QTRY_VERIFY(walk.enabled(QStringLiteral("print-next")));
        walk.ui.grab(QStringLiteral("print-step1"));
        walk.ui.tapAlone(QStringLiteral("print-next"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("print-label-button")));
        QCOMPARE(walk.ui.text(QStringLiteral("print-summary")), QStringLiteral("1 vouchers selected · 89 × 36 mm"));
        // A label can only be printed here. Saving as a PDF belongs to the A4 sheet.
        QVERIFY(!walk.ui.shows(QStringLiteral("save-pdf-button")));
        walk.ui.tapAlone(QStringLiteral("print-label-button"));

        // The job passes through the scheduler after the tap, so the output file has to be waited
        // for.
        const QByteArray printed = PrivateCups::waitForDocument(out);
        // The scheduler's log goes into the failure message, since the reason for a missing
        // document lies there and not in the window.
        if (!printed.startsWith("%PDF"))
            QFAIL(qPrintable(QStringLiteral("the queue produced no PDF document; scheduler log:\n") + cups.log()));
        LoadedPdf pdf(printed);
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 1);
        // PDF pages are measured in points, 72 to the inch: 89 mm × 72 / 25.4 is about 252.3. One
        // point of tolerance allows for rounding.
        QCOMPARE_LT(qAbs(pdf.pageSize(0).width() - 89 * 72 / 25.4), 1.0);
        // The name has a letter outside ASCII, so the UTF-8 reader is needed. The payload joins
        // the picked network name and the typed password.
        QCOMPARE(decodeUtf8QrCodes(pdf.render(0, 4)), QStringList{QStringLiteral("WIFI:T:WPA;S:Café Guest;P:espresso2024;;")});
        QTRY_VERIFY(walk.enabled(QStringLiteral("print-label-button"))); // no longer busy, still open
        QVERIFY(walk.ui.shows(QStringLiteral("print-wizard")));

        // "Check printers" lists the queue.
        walk.ui.tapAlone(QStringLiteral("check-printers-button"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("printers-dialog")));
        // The list is one text with a printer per line; splitting it compares whole names instead
        // of parts of them.
        QVERIFY(walk.ui.text(QStringLiteral("printers-list")).split(QLatin1Char('\n')).contains(QStringLiteral("quorvel-labels")));
    }

    /**
     * The layout editor's live label stays in view while its controls change it: above them, as
     * wide as the column and as tall as the label's proportions make it, not far below them.
     */
    void layoutPreviewAboveTheControls() {
        Walk walk;
        walk.start(std::make_shared<RecordingPrintService>());
        QTRY_VERIFY_WITH_TIMEOUT(!walk.ui.controller->state().visibleWifiNetworks().isEmpty(), 10000);
        walk.open({walk.ui.controller->state().allVouchers.at(0)});
        walk.ui.tapAlone(QStringLiteral("print-format-label"));
        QTRY_COMPARE(walk.ui.text(QStringLiteral("print-next")), QStringLiteral("Set up label"));
        walk.ui.tapAlone(QStringLiteral("print-next"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("layout-editor-toggle")));
        walk.ui.tapAlone(QStringLiteral("layout-editor-toggle"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("label-layout-editor")));
        QVERIFY(walk.ui.waitFor(QStringLiteral("layout-preview")));
        QQuickItem *preview = walk.ui.find(QStringLiteral("layout-preview"));
        QQuickItem *editor = walk.ui.find(QStringLiteral("label-layout-editor"));
        // The preview is built in the background, and its size is only meaningful once it is
        // ready.
        QTRY_VERIFY_WITH_TIMEOUT(preview->property("ready").toBool(), 15000);
        QTest::qWait(100); // laid out
        // The two items may have different parents, so both rectangles are mapped to scene
        // coordinates before they are compared.
        const QRectF shown = preview->mapRectToScene(QRectF(0, 0, preview->width(), preview->height()));
        const QRectF controls = editor->mapRectToScene(QRectF(0, 0, editor->width(), editor->height()));
        QVERIFY2(shown.bottom() <= controls.top(), "the preview comes before the controls");
        // Rounding absorbs fractions of a pixel from the layout.
        QCOMPARE(qRound(shown.width()), qRound(controls.width()));
        // An 89 × 36 mm label inside the pane's 12-pixel margins.
        QVERIFY2(qAbs(shown.height() - ((shown.width() - 24) * 36.0 / 89.0 + 24)) < 3,
                 qPrintable(QStringLiteral("%1 × %2").arg(shown.width()).arg(shown.height())));
    }

    /** The tabs' button opens the wizard with its vouchers; without networks of its own the state's are offered. */
    void printActionsOpenTheWizard() {
        Walk walk;
        walk.start(std::make_shared<RecordingPrintService>());
        QTRY_VERIFY_WITH_TIMEOUT(!walk.ui.controller->state().visibleWifiNetworks().isEmpty(), 10000);
        // Loads the button on its own from the app's resources, with the window's engine, so no
        // tab has to be opened to reach it.
        QQmlComponent component(walk.ui.engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/VoucherPrintActions.qml")));
        QVariantList vouchers;
        for (const Voucher &v : walk.ui.controller->state().allVouchers.mid(0, 2))
            vouchers << QVariant::fromValue(v);
        // The vouchers are set during creation, before the component is complete. The pointer
        // keeps ownership, as a parent item only places the button in the scene, and it is
        // declared after the walk so that the button goes before the window.
        std::unique_ptr<QObject> object(component.createWithInitialProperties({{QStringLiteral("vouchers"), vouchers}}));
        auto *button = qobject_cast<QQuickItem *>(object.get());
        // A component that did not load gives no object either; the error string says why.
        QVERIFY2(button, qPrintable(component.errorString()));
        button->setParentItem(walk.ui.window->contentItem());
        button->setWidth(400);
        // Lifts the button above the window's own content so that the tap reaches it.
        button->setZ(100);
        QCOMPARE(walk.ui.text(QStringLiteral("open-print-wizard")), QStringLiteral("Print & export"));
        walk.ui.tapAlone(QStringLiteral("open-print-wizard"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("print-wizard")));
        // With its high z value the button would otherwise stay on top of the wizard and could
        // take its taps.
        button->setVisible(false);
        QTest::qWait(300);
        QCOMPARE(walk.ui.text(QStringLiteral("print-selection")), QStringLiteral("2 vouchers selected"));
        walk.ui.tapAlone(QStringLiteral("print-format-label"));
        walk.ui.tapAlone(QStringLiteral("print-next"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("label-controller-network")));
        QVERIFY(walk.ui.find(QStringLiteral("label-controller-network"))->property("model").toStringList()
                    .contains(QStringLiteral("Café Guest")));
    }

    /** Unticking every voucher disables A4 print and share and asks for a voucher; Escape steps back, then closes. */
    void noVoucherSelected() {
        Walk walk;
        walk.start(std::make_shared<RecordingPrintService>());
        const QList<Voucher> vouchers = walk.ui.controller->state().allVouchers.mid(0, 2);
        walk.open(vouchers);
        // Tapping the line with the count unfolds the list of vouchers, whose rows are waited for
        // one by one below.
        walk.ui.tapAlone(QStringLiteral("print-selection"));
        for (const Voucher &v : vouchers) {
            QVERIFY(walk.ui.waitFor(QStringLiteral("print-select-") + v.id));
            walk.ui.tapAlone(QStringLiteral("print-select-") + v.id);
        }
        QCOMPARE(walk.ui.text(QStringLiteral("print-selection")), QStringLiteral("0 vouchers selected"));
        walk.ui.grab(QStringLiteral("print-step0-none"));
        // Return acts as the next button. Going on is allowed with nothing selected; the following
        // page is where printing is disabled.
        QTest::keyClick(walk.ui.window, Qt::Key_Return);
        QVERIFY(walk.ui.waitFor(QStringLiteral("print-button")));
        QVERIFY(!walk.enabled(QStringLiteral("print-button")));
        QVERIFY(!walk.enabled(QStringLiteral("save-pdf-button")));
        QVERIFY(walk.ui.shows(QStringLiteral("print-preview-empty")));
        QVERIFY(!walk.ui.shows(QStringLiteral("print-preview")));

        // Labels: the test label still prints with nothing selected.
        QTest::keyClick(walk.ui.window, Qt::Key_Escape);
        QVERIFY(walk.ui.waitFor(QStringLiteral("print-format-label")));
        walk.ui.tapAlone(QStringLiteral("print-format-label"));
        walk.ui.tapAlone(QStringLiteral("print-next"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("print-test-mode")));
        QVERIFY(walk.ui.shows(QStringLiteral("label-select-hint")));
        walk.ui.tapAlone(QStringLiteral("print-test-mode"));
        // Test mode needs neither a voucher nor WiFi data, so the next button becomes available
        // with both missing.
        QTRY_VERIFY(walk.enabled(QStringLiteral("print-next")));
        QTest::keyClick(walk.ui.window, Qt::Key_Return);
        QVERIFY(walk.ui.waitFor(QStringLiteral("test-label-button")));
        QVERIFY(walk.enabled(QStringLiteral("test-label-button")));
        QCOMPARE(walk.ui.text(QStringLiteral("print-summary")), QStringLiteral("Test label · 89 × 36 mm"));
        walk.ui.tapAlone(QStringLiteral("test-label-button"));
        // The cast is valid because this slot passed a RecordingPrintService to start.
        auto *service = static_cast<RecordingPrintService *>(walk.printService.get());
        // Printing runs as a task; the document is recorded only once it has been built.
        QTRY_COMPARE(service->documents.size(), 1);
        LoadedPdf pdf(service->documents[0]);
        // The test label carries fixed content: a network named TEST without a password, whatever
        // is selected in the wizard.
        QCOMPARE(decodeQrCodes(pdf.render(0, 4)), QStringList{QStringLiteral("WIFI:T:nopass;S:TEST;;")});

        // Escape walks back one step at a time and closes on the first.
        QTest::keyClick(walk.ui.window, Qt::Key_Escape);
        QVERIFY(walk.ui.waitFor(QStringLiteral("print-test-mode")));
        QTest::keyClick(walk.ui.window, Qt::Key_Escape);
        QVERIFY(walk.ui.waitFor(QStringLiteral("print-format-a4")));
        QTest::keyClick(walk.ui.window, Qt::Key_Escape);
        // The wizard slides out first, so its disappearance is waited for.
        QTRY_VERIFY(!walk.ui.find(QStringLiteral("print-wizard")));
    }

    /**
     * Printing takes the focus away (the system's print dialog, or the app's own message); once
     * it is over the focus is back on the print button, so Enter prints again. The message that
     * no printer is set up has the focus while it shows.
     */
    void focusReturnsToThePrintButton_data() {
        QTest::addColumn<QString>("outcome");
        // The button that closes the message of this row, or empty when printing ends without one.
        QTest::addColumn<QString>("dismiss");
        QTest::newRow("printed") << QStringLiteral("printed") << QString();
        QTest::newRow("no printer") << QStringLiteral("no printer") << QStringLiteral("no-printer-close");
        QTest::newRow("failed") << QStringLiteral("failed") << QStringLiteral("error-alert-ok");
    }
    void focusReturnsToThePrintButton() {
        QFETCH(QString, outcome);
        QFETCH(QString, dismiss);
        auto service = std::make_shared<RecordingPrintService>();
        service->delayMs = 300; // the dialog left open a moment
        // With no printers the wizard shows its message instead of calling print, so no document
        // is recorded.
        if (outcome == QLatin1String("no printer"))
            service->names.clear();
        service->failPrint = outcome == QLatin1String("failed");
        Walk walk;
        walk.start(service);
        walk.open(walk.ui.controller->state().allVouchers.mid(0, 2));
        walk.ui.tapAlone(QStringLiteral("print-next"));
        QVERIFY(walk.ui.waitFor(QStringLiteral("print-button")));
        QTRY_VERIFY(walk.enabled(QStringLiteral("print-button")));
        // Walks from the focused item up through its parents, so focus on a child inside the named
        // item counts too.
        const auto focusedIn = [&](const QString &key) {
            for (QQuickItem *item = walk.ui.window->activeFocusItem(); item; item = item->parentItem())
                if (item->objectName() == key)
                    return true;
            return false;
        };
        walk.ui.tapAlone(QStringLiteral("print-button"));
        // Without a printer no print is under way, so there is no busy state to look at.
        if (outcome != QLatin1String("no printer")) {
            // What the system's print dialog does meanwhile: the focus leaves the button.
            QVERIFY(walk.ui.find(QStringLiteral("print-wizard"))->property("model").value<QObject *>()->property("busy").toBool());
            // Takes the focus off the button on purpose. Finding it there later then shows that it
            // was given back, not that it had never left.
            walk.ui.find(QStringLiteral("print-wizard"))->forceActiveFocus();
            QVERIFY(!focusedIn(QStringLiteral("print-button")));
        }
        if (!dismiss.isEmpty()) {
            const QString shown = outcome == QLatin1String("failed") ? QStringLiteral("error-alert")
                                                                    : QStringLiteral("no-printer-dialog");
            QVERIFY(walk.ui.waitFor(shown, 5000));
            QTest::qWait(300); // slid in
            QTRY_VERIFY(focusedIn(shown));
            walk.ui.tapAlone(dismiss);
            // The message has to be gone before the focus is checked, as it holds the focus while
            // it shows.
            QTRY_VERIFY(!walk.ui.find(shown));
        }
        QTRY_VERIFY_WITH_TIMEOUT(focusedIn(QStringLiteral("print-button")), 5000);
        // The service throws before it builds the document when told to fail, so only the row
        // "printed" leaves one.
        QCOMPARE(service->documents.size(), outcome == QLatin1String("printed") ? 1 : 0);
    }

    /**
     * The tray's quick create of a printing preset while the receipt printer cannot be reached (a
     * network printer on a loopback port where nothing listens): the voucher is made, the window
     * comes up on it, and the failure is said there, naming the printer.
     */
    void trayQuickCreateSaysWhenThePrinterIsUnreachable() {
        quint16 port = 0;
        {
            QTcpServer probe; // a port that was just free: nothing listens there any more
            // Port 0 lets the system choose a free port. It is read while the server listens and
            // released at the end of the block.
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        SimController sim;
        sim.seed(1, 3);
        sim.start();
        ReceiptPrinterSettings receipt;
        receipt.kind = ReceiptPrinterSettings::Kind::Network;
        receipt.host = QStringLiteral("127.0.0.1");
        receipt.port = port;
        receipt.paperMm = 80;
        auto receiptStore = std::make_shared<ReceiptPrinterStore>(std::make_shared<InMemoryKeyValueStore>());
        // Saved before the window starts, so the printer is already set up when the preset is
        // used.
        QCoro::waitFor(receiptStore->save(receipt));
        auto tray = std::make_shared<DesktopTrayService>();

        UiHarness ui;
        ui.settings = std::make_shared<PrintingPresetSettings>();
        ui.profiles->profiles = {profileFor(sim)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.extra = {ProviderContainer::overrideWith<ReceiptPrinterStore>(receiptPrinterStoreProvider, receiptStore),
                    ProviderContainer::overrideWith<MenuBarService>(menuBarServiceProvider, tray),
                    ProviderContainer::overrideWith<PrintService>(printServiceProvider,
                                                                  std::make_shared<RecordingPrintService>())};
        ui.start(QSize(1180, 1400));
        tray->setWindow(ui.window);
        QCoro::waitFor(tray->init(false));
        // Needs the container and the root item, which exist only after ui.start. Being declared
        // last, it is destroyed before them.
        TrayQuickCreate quick(*ui.container, tray, *ui.root);
        QVERIFY(ui.waitForHome());
        ui.connectTo(QStringLiteral("profile-p1"));
        QMenu *submenu = tray->quickCreateMenu();
        // One action for the one preset of PrintingPresetSettings.
        QTRY_COMPARE(submenu->actions().size(), 1);
        // The action becomes usable only some time after connecting.
        QTRY_VERIFY_WITH_TIMEOUT(submenu->actions().at(0)->isEnabled(), 10000);
        // Hidden first, so that a visible window afterwards means the quick create brought it up.
        ui.window->hide();
        submenu->actions().at(0)->trigger();

        QTRY_VERIFY(ui.window->isVisible());
        QVERIFY(ui.waitFor(QStringLiteral("create-result"), 10000));
        // The failed ticket does not undo the voucher: it exists although nothing was printed.
        QCOMPARE(ui.controller->state().created.size(), 1);
        QVERIFY(ui.waitFor(QStringLiteral("error-alert"), 15000));
        const QString said = ui.find(QStringLiteral("error-alert"))->property("message").toString();
        // The address with its port tells the user which printer is meant, and the reason follows
        // in the same message.
        QVERIFY2(said.contains(QStringLiteral("127.0.0.1:%1").arg(port)), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("refused the connection")), qPrintable(said));
        ui.grab(QStringLiteral("tray-print-failed"));
    }

    /** A preset marked "print after creating", pressed once: one voucher created, one ticket printed. */
    void presetCreatesAndPrints() {
        // Listens on a port of its own and keeps what it receives. Declared first, it outlives the
        // window that connects to it.
        FakeReceiptPrinter printer;
        SimController sim;
        sim.seed(1, 3);
        sim.start();
        auto receiptKeys = std::make_shared<InMemoryKeyValueStore>();
        ReceiptPrinterSettings receipt;
        receipt.kind = ReceiptPrinterSettings::Kind::Network;
        receipt.host = QStringLiteral("127.0.0.1");
        receipt.port = printer.port();
        receipt.paperMm = 58;
        auto receiptStore = std::make_shared<ReceiptPrinterStore>(receiptKeys);
        QCoro::waitFor(receiptStore->save(receipt));

        UiHarness ui;
        ui.settings = std::make_shared<PrintingPresetSettings>();
        ui.profiles->profiles = {profileFor(sim)};
        ui.profiles->selected = QStringLiteral("p1");
        ui.extra = {ProviderContainer::overrideWith<ReceiptPrinterStore>(receiptPrinterStoreProvider, receiptStore),
                    ProviderContainer::overrideWith<PrintService>(printServiceProvider,
                                                                  std::make_shared<RecordingPrintService>())};
        ui.start(QSize(900, 1400));
        QVERIFY(ui.waitForHome());
        QVERIFY(ui.waitFor(QStringLiteral("profile-p1")));
        ui.connectTo(QStringLiteral("profile-p1"));
        QTRY_COMPARE_WITH_TIMEOUT(ui.controller->state().screen, AppScreen::home, 10000);
        QVERIFY(ui.waitFor(QStringLiteral("quick-Counter pass"), 10000));
        sim.clearRequestLog();
        ui.tap(QStringLiteral("quick-Counter pass"));
        QVERIFY(ui.waitFor(QStringLiteral("create-result"), 10000));
        // The connection has to be closed before the tickets are read; until then part of the data
        // could still be on its way.
        QTRY_COMPARE_WITH_TIMEOUT(printer.closed, 1, 10000);

        const QList<Voucher> created = ui.controller->state().created;
        QCOMPARE(created.size(), 1);
        QString error;
        const auto tickets = printer.tickets(&error);
        // An error here means that the received bytes could not be read as tickets.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(tickets.size(), 1);
        QVERIFY(tickets.first().cut);
        // The 58 mm paper set above has to give an image 384 dots wide.
        QCOMPARE(tickets.first().raster.width, 384);
        // The ticket's QR code is compared with the voucher in the state, so it is the new voucher
        // that was printed and not one of the seeded ones.
        QCOMPARE(decodeQrCodes(tickets.first().raster.toImage()), QStringList{created.first().code});
        // One press makes one connection, so the ticket was not sent twice.
        QCOMPARE(printer.connections, 1);
    }

};

// These slots show real windows and send key presses, so they need a full GUI application.
QTEST_MAIN(TestPrintWalks)
#include "test_print_walks.moc"
