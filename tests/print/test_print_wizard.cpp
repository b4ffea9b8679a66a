/*
 * Checks the print wizard, its preview and the label layout editor by driving their models
 * directly, with recording fakes in place of the printer and the share sheet. Most tests build a
 * fresh model, feed it vouchers and networks, change some input and compare what the model
 * reports. Output tests go further: they wait for the finished signal, then open the produced PDF
 * and read its pages, sizes and QR codes. The editor tests join a template store, a wizard and an
 * editor, so one edit can be followed from the typed text to the stored list. Work that finishes
 * later is awaited through the event loop, so signal spies are set up before the call they
 * observe.
 */
#include "output_test_util.h"
#include "platform/print_service.h"
#include "print_fakes.h"
#include "recording_share_sheet.h"

#include "state/label_template_store.h"
#include "state/secure_storage.h"
#include "ui/print/label_layout_editor_model.h"
#include "ui/print/print_preview.h"
#include "ui/print/print_wizard_model.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QCoroTask>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

// Name and time limit are the same for each voucher made here, so tests can tell them apart by id
// and code alone.
Voucher voucher(const QString &id, const QString &code) {
    Voucher v;
    v.id = id;
    v.code = code;
    v.name = QStringLiteral("Day pass");
    v.timeLimitMinutes = 1440;
    return v;
}

// Several tests rely on this order and on the ten-digit codes: v1 is expected first, v3 last, and
// the codes are already sorted.
QList<Voucher> threeVouchers() {
    return {voucher(QStringLiteral("v1"), QStringLiteral("1111122222")),
            voucher(QStringLiteral("v2"), QStringLiteral("3333344444")),
            voucher(QStringLiteral("v3"), QStringLiteral("5555566666"))};
}

// The id is a copy of the name, so two networks in one list need different names. A password of
// std::nullopt means that none is known, which is not the same as an empty text. The two flags are
// positional: guest comes first, manual second.
WifiNetwork network(const QString &name, std::optional<QString> password, bool guest = false, bool manual = false) {
    WifiNetwork n;
    n.id = name;
    n.name = name;
    n.password = std::move(password);
    n.guest = guest;
    n.manual = manual;
    return n;
}

/** Waits until the editor's load or write has finished. */
void settle(LabelLayoutEditorModel &editor) {
    // After a load either loaded() or failed() ends the wait. After a save loaded() is already
    // true, so the wait then rests on saving() alone. Where failed() may still be set from an
    // earlier attempt, this could return too soon; such tests wait for the one flag they need. A
    // timeout here returns from this helper, not from the test that called it.
    QTRY_VERIFY(!editor.saving() && (editor.loaded() || editor.failed()));
    // One more turn of the event loop delivers events that were posted while the flags changed.
    QTest::qWait(0);
}

// Layout fields other than the heading keep their defaults, so a test that finds another value
// there knows it came from an edit.
LabelTemplate labelTemplate(const QString &name, double width, double height, const QString &heading = {}) {
    LabelTemplate t;
    t.name = name;
    t.width = width;
    t.height = height;
    t.layout.heading = heading;
    return t;
}

// Keeps the list order, so comparing the result checks the position of each template as well as
// its name.
QStringList names(const QList<LabelTemplate> &templates) {
    QStringList list;
    for (const LabelTemplate &t : templates)
        list << t.name;
    return list;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without the ending, which then runs once for each row and reads its columns with
// QFETCH. Column names and types must match between the two, or the fetch fails at run time.
class TestPrintWizard : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once before the first test, so the reader is in place before a preview is built.
    void initTestCase() {
        // The previews read their documents with the print module's code, linked in here.
        setPdfPagesReader(&DesktopPrintService::readPdfPages);
    }

    // Runs before each test and each data row. Test mode points QStandardPaths at separate
    // locations, so a run does not touch the settings and data of the person running it.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    // The rows sit on both sides of each limit: widths from 30 to 150 and heights from 20 to 100
    // are accepted, limits included. In the height rows the width stays at 89, so the height alone
    // decides. The 0.0 in the invalid rows is a filler that is not compared.
    void labelSize_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("readWidth");
        QTest::newRow("29 wide") << "29" << "36" << false << 0.0;
        QTest::newRow("30 wide") << "30" << "36" << true << 30.0;
        QTest::newRow("150 wide") << "150" << "36" << true << 150.0;
        QTest::newRow("151 wide") << "151" << "36" << false << 0.0;
        QTest::newRow("19 high") << "89" << "19" << false << 0.0;
        QTest::newRow("20 high") << "89" << "20" << true << 89.0;
        QTest::newRow("100 high") << "89" << "100" << true << 89.0;
        QTest::newRow("101 high") << "89" << "101" << false << 0.0;
        // Both decimal separators are accepted whatever the locale of the machine: "89,5" must
        // read as 89.5.
        QTest::newRow("decimal comma") << "89,5" << "36" << true << 89.5;
        QTest::newRow("decimal point") << "89.0" << "36" << true << 89.0;
        QTest::newRow("blanks around") << " 54 " << "25" << true << 54.0;
        QTest::newRow("empty") << "" << "36" << false << 0.0;
        QTest::newRow("letters") << "8x9" << "36" << false << 0.0;
        QTest::newRow("infinite") << "inf" << "36" << false << 0.0;
        QTest::newRow("not a number") << "nan" << "36" << false << 0.0;
    }
    void labelSize() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, valid);
        QFETCH(double, readWidth);
        PrintWizardModel model;
        model.setVoucherList(threeVouchers());
        model.setLabelMode(true);
        model.setTestLabel(true);
        model.setWidthText(width);
        model.setHeightText(height);
        QCOMPARE(model.labelSizeValid(), valid);
        QCOMPARE(model.readyToOutput(), valid); // the test label needs nothing but a size
        // An invalid size has no value to dereference, so the width is read in the valid rows
        // only.
        if (valid)
            QCOMPARE(model.labelSize()->width, readWidth);
    }

    /** A chip shows chosen when the typed size equals its size as a number. */
    void readySizeChips_data() {
        // The chosen column is an index into the chip list; -1 means that no chip may be marked.
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("chosen");
        QTest::newRow("default") << "89" << "36" << 0;
        QTest::newRow("89.0 × 36") << "89.0" << "36" << 0;
        QTest::newRow("89,0 × 36,00") << "89,0" << "36,00" << 0;
        QTest::newRow("54 × 25") << "54" << "25" << 1;
        // A size close to a chip does not count: 89.5 differs from 89, so the first chip stays
        // unmarked.
        QTest::newRow("89.5 × 36") << "89.5" << "36" << -1;
        QTest::newRow("invalid") << "" << "36" << -1;
    }
    void readySizeChips() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, chosen);
        PrintWizardModel model;
        model.setWidthText(width);
        model.setHeightText(height);
        const QVariantList chips = model.readySizes();
        // The count is checked first, because a shorter list would let the loop below pass without
        // having compared each chip.
        QCOMPARE(chips.size(), 4);
        QStringList labels;
        for (int i = 0; i < chips.size(); ++i) {
            labels << chips[i].toMap().value(QStringLiteral("label")).toString();
            // Comparing with i == chosen checks the unmarked chips too. For 54 × 25 the flags must
            // be false, true, false, false; with -1 they are all false.
            QCOMPARE(chips[i].toMap().value(QStringLiteral("chosen")).toBool(), i == chosen);
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("89 × 36 mm"), QStringLiteral("54 × 25 mm"),
                                      QStringLiteral("89 × 41 mm"), QStringLiteral("89 × 51 mm")}));
        // Picking a chip writes both texts as whole numbers, without a decimal part, whatever was
        // typed before. Index 3 is the 89 × 51 chip from the list above.
        model.chooseReadySize(3);
        QCOMPARE(model.widthText(), QStringLiteral("89"));
        QCOMPARE(model.heightText(), QStringLiteral("51"));
    }

    // Two answers are kept apart here: labelReady tells whether the label's own data is complete,
    // ready tells whether output may start. The rows show that neither follows from the other.
    void readiness_data() {
        QTest::addColumn<bool>("labels");
        QTest::addColumn<bool>("test");
        QTest::addColumn<bool>("showQr");
        QTest::addColumn<bool>("showWifi");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("anySelected");
        QTest::addColumn<bool>("labelReady");
        QTest::addColumn<bool>("ready");
        // No WiFi name is given, so the label data is incomplete, yet A4 output may start because
        // it does not depend on that data.
        QTest::newRow("A4 with vouchers") << false << false << true << true << "" << "" << false << true << false << true;
        QTest::newRow("A4 none selected") << false << false << true << true << "" << "" << false << false << false << false;
        // The network counts as protected while open is false, so a name without a password is not
        // enough for the QR code. The next two rows cure this in the two possible ways: by marking
        // the network open or by giving a password.
        QTest::newRow("SSID without password") << true << false << true << true << "Cafe" << "" << false << true << false << false;
        QTest::newRow("SSID, open WiFi") << true << false << true << true << "Cafe" << "" << true << true << true << true;
        QTest::newRow("SSID and password") << true << false << true << true << "Cafe" << "pw" << false << true << true << true;
        // A name made of blanks counts as no name, even for an open network that needs no
        // password.
        QTest::newRow("blank SSID, open") << true << false << true << true << "  " << "" << true << true << false << false;
        // Without the QR code the printed name still needs an SSID. The next row turns the name
        // off as well, and then no WiFi data is needed at all.
        QTest::newRow("no QR, name shown, no SSID") << true << false << false << true << "" << "" << false << true << false << false;
        QTest::newRow("no QR, no name, no WiFi data") << true << false << false << false << "" << "" << false << true << true << true;
        // The label data is complete here, but there is no voucher to print, so output stays
        // blocked.
        QTest::newRow("labels, none selected") << true << false << false << false << "" << "" << false << false << true << false;
        // The reverse case: the test label brings its own voucher and network, so neither the
        // selection nor the missing WiFi data blocks it.
        QTest::newRow("test label, none selected") << true << true << true << true << "" << "" << false << false << false << true;
    }
    void readiness() {
        QFETCH(bool, labels);
        QFETCH(bool, test);
        QFETCH(bool, showQr);
        QFETCH(bool, showWifi);
        QFETCH(QString, ssid);
        QFETCH(QString, password);
        QFETCH(bool, open);
        QFETCH(bool, anySelected);
        QFETCH(bool, labelReady);
        QFETCH(bool, ready);
        PrintWizardModel model;
        // The list goes in before the selection is changed, since setSelected finds a voucher by
        // its id. Vouchers start out selected, so the rows with a selection need no further step.
        model.setVoucherList(threeVouchers());
        if (!anySelected)
            for (const Voucher &v : threeVouchers())
                model.setSelected(v.id, false);
        model.setLabelMode(labels);
        model.setTestLabel(test);
        model.setLayoutValue(QStringLiteral("showQr"), showQr);
        model.setLayoutValue(QStringLiteral("showWifi"), showWifi);
        model.setSsid(ssid);
        model.setPassword(password);
        model.setOpenWifi(open);
        QCOMPARE(model.labelReady(), labelReady);
        QCOMPARE(model.readyToOutput(), ready);
        // The preview needs something to draw, not complete data: a selected voucher is enough
        // even while output is blocked. The test flag counts in label mode.
        QCOMPARE(model.hasPreviewContent(), anySelected || (labels && test));
    }

    // When a guest network exists, the ordinary Staff network is left out, while a hand-added one
    // is offered beside the guest. With no guest network, Staff is offered, so the drop-down is
    // not left empty.
    void controllerNetworks_data() {
        QTest::addColumn<QList<WifiNetwork>>("given");
        QTest::addColumn<QStringList>("offered");
        const WifiNetwork staff = network(QStringLiteral("Staff"), QStringLiteral("s3cret"));
        const WifiNetwork guest = network(QStringLiteral("Guest"), QStringLiteral("espresso"), true);
        const WifiNetwork manual = network(QStringLiteral("Lobby"), std::nullopt, false, true);
        QTest::newRow("guest among others") << QList<WifiNetwork>{staff, guest} << QStringList{"Guest"};
        QTest::newRow("guest and hand-added") << QList<WifiNetwork>{staff, guest, manual} << QStringList{"Guest", "Lobby"};
        QTest::newRow("no guest network") << QList<WifiNetwork>{staff} << QStringList{"Staff"};
        QTest::newRow("none") << QList<WifiNetwork>{} << QStringList{};
    }
    void controllerNetworks() {
        QFETCH(QList<WifiNetwork>, given);
        QFETCH(QStringList, offered);
        PrintWizardModel model;
        model.setNetworkList(given);
        // Compares names and order, since the drop-down position is what chooseNetwork takes.
        QCOMPARE(model.controllerNetworkNames(), offered);
    }

    /** Picking a network takes its name and password (or none) and turns open WiFi off. */
    void choosingANetwork() {
        PrintWizardModel model;
        model.setNetworkList({network(QStringLiteral("Guest"), QStringLiteral("espresso"), true),
                              network(QStringLiteral("Lobby"), std::nullopt, false, true)});
        // Turned on first, so that the check below proves the choice switched it off.
        model.setOpenWifi(true);
        model.chooseNetwork(0);
        QCOMPARE(model.ssid(), QStringLiteral("Guest"));
        QCOMPARE(model.password(), QStringLiteral("espresso"));
        QVERIFY(!model.openWifi());
        // The payload follows from the chosen fields: WPA because open WiFi is off, then the name
        // in S and the password in P.
        QCOMPARE(model.wifiQrDataText(), QStringLiteral("WIFI:T:WPA;S:Guest;P:espresso;;"));
        // A typed password is put in place so that the next choice has something to clear. Lobby
        // has no known password, and keeping "typed" would pair it with the wrong network.
        model.setPassword(QStringLiteral("typed"));
        model.chooseNetwork(1);
        QCOMPARE(model.password(), QString());
        QVERIFY(!model.labelReady()); // a protected network without a password gives no QR code
    }

    /**
     * The WiFi fields of the label set-up: filled from the network the drop-down opens on, with the
     * password the WiFi tab knows; what the user typed comes back when the wizard opens again.
     */
    void labelWifiPrefill_data() {
        // Empty typed columns mean that the user left that field alone. The note column says
        // whether a hint about the password is expected, and chosen is the drop-down position,
        // with -1 for its placeholder.
        QTest::addColumn<QList<WifiNetwork>>("networks");
        QTest::addColumn<QString>("typedSsid");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("ready");
        const WifiNetwork guest = network(QStringLiteral("Café Guest"), QStringLiteral("espresso"), true);
        // A hand-added network: its password is the one stored on this device.
        const WifiNetwork stored = network(QStringLiteral("Lobby"), QStringLiteral("stored-pw"), false, true);
        // Same name as the guest network above but with no known password, so a row can differ
        // from the first one in that point alone.
        const WifiNetwork unknown = network(QStringLiteral("Café Guest"), std::nullopt, true);
        QTest::newRow("controller network with password")
            << QList<WifiNetwork>{guest} << "" << "" << "Café Guest" << "espresso" << 0 << false << true;
        QTest::newRow("stored password") << QList<WifiNetwork>{stored} << "" << "" << "Lobby" << "stored-pw" << 0
                                         << false << true;
        // The name is filled in, but no password is known: the note appears and the label is not
        // ready until one is typed.
        QTest::newRow("without any password") << QList<WifiNetwork>{unknown} << "" << "" << "Café Guest" << "" << 0
                                              << true << false;
        // "Bar" matches no offered network, so the reopened wizard must show the placeholder and
        // not jump back to Café Guest.
        QTest::newRow("typed then reopened") << QList<WifiNetwork>{guest} << "Bar" << "typed" << "Bar" << "typed"
                                             << -1 << false << true;
        // Only the password was typed. The name still matches the offered network, so position 0
        // stays chosen, and the typed password removes both the note and the block.
        QTest::newRow("password typed for the chosen network")
            << QList<WifiNetwork>{unknown} << "" << "typed" << "Café Guest" << "typed" << 0 << false << true;
        // The note belongs to a chosen network: with none to choose, the password is empty but no
        // note is expected.
        QTest::newRow("no networks") << QList<WifiNetwork>{} << "" << "" << "" << "" << -1 << false << false;
    }
    void labelWifiPrefill() {
        QFETCH(QList<WifiNetwork>, networks);
        QFETCH(QString, typedSsid);
        QFETCH(QString, typedPassword);
        QFETCH(QString, ssid);
        QFETCH(QString, password);
        QFETCH(int, chosen);
        QFETCH(bool, note);
        QFETCH(bool, ready);
        // Declared outside the block because it must outlive both wizards, which are given a
        // pointer to it. It is the one thing they share, so whatever the second wizard knows of
        // the typing came through here.
        LabelWifiMemory memory;
        {
            // The inner block destroys the first wizard before the second is made, as closing and
            // reopening would.
            PrintWizardModel first;
            first.setWifiMemory(&memory);
            first.setNetworkList(networks);
            // The setters are skipped for empty columns, because setting an empty text would
            // itself be an edit and not the untouched field the row stands for.
            if (!typedSsid.isEmpty())
                first.setSsid(typedSsid);
            if (!typedPassword.isEmpty())
                first.setPassword(typedPassword);
        }
        // Opened again: the drop-down and the fields agree, and nothing typed is lost.
        PrintWizardModel model;
        // The memory goes in before the network list, as in the first wizard, so that remembered
        // input is at hand when the list fills the fields.
        model.setWifiMemory(&memory);
        model.setNetworkList(networks);
        model.setLabelMode(true);
        QCOMPARE(model.ssid(), ssid);
        QCOMPARE(model.password(), password);
        QCOMPARE(model.chosenNetwork(), chosen);
        // Checks whether there is a note, not its wording.
        QCOMPARE(!model.passwordNote().isEmpty(), note);
        QCOMPARE(model.labelReady(), ready);
    }

    /** Typing another name over a chosen network leaves the drop-down on its placeholder. */
    void typingOverTheChosenNetwork() {
        PrintWizardModel model;
        model.setNetworkList({network(QStringLiteral("Guest"), QStringLiteral("espresso"), true),
                              network(QStringLiteral("Lobby"), std::nullopt, false, true)});
        // Setting the list is enough to choose its first network; no call to chooseNetwork is
        // needed.
        QCOMPARE(model.chosenNetwork(), 0);
        // A longer name that merely starts with "Guest" must not count as a match.
        model.setSsid(QStringLiteral("Guest 2"));
        QCOMPARE(model.chosenNetwork(), -1);
        QCOMPARE(model.password(), QStringLiteral("espresso")); // the fields stay editable, nothing else moves
        model.chooseNetwork(1);
        QCOMPARE(model.chosenNetwork(), 1);
        QCOMPARE(model.ssid(), QStringLiteral("Lobby"));
    }

    void selectAllAndNone() {
        PrintWizardModel model;
        // Attached while the list is still empty, so the tester also checks the change signals
        // sent when the vouchers arrive. Without a mode argument it reports through Qt Test.
        QAbstractItemModelTester tester(model.selection());
        model.setVoucherList(threeVouchers());
        model.selectAll(false);
        QCOMPARE(model.selectedCount(), 0);
        QVERIFY(!model.readyToOutput());
        QCOMPARE(model.selection()->index(2).data(PrintSelectionModel::SelectedRole).toBool(), false);
        // Selecting one voucher first makes selectAll start from a mixed state; a result of 3
        // shows that v2 was not counted twice.
        model.setSelected(QStringLiteral("v2"), true);
        model.selectAll(true);
        QCOMPARE(model.selectedCount(), 3);
        QCOMPARE(model.selectedVouchers().size(), 3);
        QCOMPARE(model.selection()->index(0).data(PrintSelectionModel::SelectedRole).toBool(), true);
    }

    /** With no printer installed, printing says so and never opens the dialog; the PDF is the way out. */
    void noPrinterOffersThePdf_data() {
        // The page counts follow from the three vouchers: together they fit on one A4 page, while
        // labels take one page each.
        QTest::addColumn<bool>("labels");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("pages");
        QTest::newRow("A4") << false << "unifi-vouchers.pdf" << 1;
        QTest::newRow("labels") << true << "unifi-voucher-labels.pdf" << 3;
    }
    void noPrinterOffersThePdf() {
        QFETCH(bool, labels);
        QFETCH(QString, file);
        QFETCH(int, pages);
        RecordingPrintService service;
        // An empty list of names stands for a computer without a printer.
        service.names = {};
        RecordingShareSheet sheet;
        PrintWizardModel model;
        model.setPrintService(&service);
        model.setShareSheet(&sheet);
        model.setVoucherList(threeVouchers());
        model.setNetworkList({network(QStringLiteral("Guest"), QStringLiteral("espresso"), true)});
        model.setLabelMode(labels);
        // Separate spies tell the missing printer from a real failure: the first must fire once,
        // the second not at all. They are created before print() so that a signal sent at once is
        // caught too.
        QSignalSpy noPrinter(&model, &PrintWizardModel::noPrinter);
        QSignalSpy failed(&model, &PrintWizardModel::failed);
        QSignalSpy finished(&model, &PrintWizardModel::outputFinished);
        model.print();
        // The finished signal also ends a run that printed nothing, so it serves as the point to
        // wait for on this path.
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(noPrinter.size(), 1);
        QCOMPARE(noPrinter[0][0].toString(), QStringLiteral("No printer is set up on this computer"));
        QCOMPARE(failed.size(), 0);
        QVERIFY(service.documents.isEmpty()); // no dialog was shown
        QVERIFY(!model.busy());

        // The same wizard goes on to the PDF without being set up again, which works because the
        // missing printer left it not busy.
        model.sharePdf();
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(sheet.requests.size(), 1);
        QCOMPARE(sheet.requests[0].files.size(), 1);
        QCOMPARE(sheet.requests[0].files[0].suggestedName, file);
        // The bytes are opened as a real PDF, so an empty or broken file fails here even if its
        // name is right.
        LoadedPdf pdf(sheet.requests[0].files[0].bytes);
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), pages);
        // Saved into $QUORVEL_GRAB_DIR, when set, for looking at while developing.
        if (const QString dir = qEnvironmentVariable("QUORVEL_GRAB_DIR"); !dir.isEmpty()) {
            // If the file cannot be opened, the copy is skipped and the test result stays the
            // same.
            QFile out(QDir(dir).filePath(file));
            if (out.open(QIODevice::WriteOnly))
                out.write(sheet.requests[0].files[0].bytes);
        }
    }

    /** The layout editor's preview shows one label and follows every layout change. */
    void layoutEditorPreview() {
        PrintWizardModel model;
        model.setVoucherList(threeVouchers());
        model.setNetworkList({network(QStringLiteral("Guest"), QStringLiteral("espresso"), true)});
        model.setLabelMode(true);
        // In label mode the step after the format is the set-up, where the layout editor lives.
        QVERIFY(model.next());
        QCOMPARE(model.step(), int(PrintWizardModel::SetupStep));
        // Nothing should happen here, so there is no signal to wait for. The short wait gives an
        // unwanted build the chance to start before the status is checked.
        QTest::qWait(20);
        QCOMPARE(model.layoutPreview()->status(), PrintPreview::Status::Empty); // closed: nothing is built
        model.setLayoutEditorOpen(true);
        QTRY_COMPARE(model.layoutPreview()->status(), PrintPreview::Status::Ready);
        QCOMPARE(model.layoutPreview()->pageCount(), 1);
        // With no voucher chosen for it, the preview takes the first one of the selection, and the
        // other two do not appear.
        QCOMPARE(model.layoutPreview()->plan()->vouchers.first().id, QStringLiteral("v1"));
        // The status may still read Ready from the first build after a layout change. Waiting for
        // a higher revision first makes sure that the checks below see the new build.
        const int revision = model.layoutPreview()->revision();
        model.setLayoutValue(QStringLiteral("heading"), QStringLiteral("Welcome"));
        QTRY_VERIFY(model.layoutPreview()->revision() > revision);
        QTRY_COMPARE(model.layoutPreview()->status(), PrintPreview::Status::Ready);
        QCOMPARE(model.layoutPreview()->plan()->layout.heading, QStringLiteral("Welcome"));
        model.setLayoutEditorOpen(false);
        QTRY_COMPARE(model.layoutPreview()->status(), PrintPreview::Status::Empty);
    }

    /** Two steps for A4, three for labels; Back from the preview returns to the step before. */
    void stepsAndNavigation() {
        // step() names the step itself, while stepPosition() is its place among the steps shown.
        // For A4 the set-up step is left out, so next() goes from step 0 to step 2, which is
        // position 1 of the two.
        PrintWizardModel model;
        model.setVoucherList(threeVouchers());
        QCOMPARE(model.steps(), (QStringList{QStringLiteral("Format"), QStringLiteral("Preview & output")}));
        // On the first step there is nowhere to go back to, so back() returns false and changes
        // nothing.
        QVERIFY(!model.back());
        QVERIFY(model.next());
        QCOMPARE(model.step(), 2);
        QCOMPARE(model.stepPosition(), 1);
        QVERIFY(model.back());
        QCOMPARE(model.step(), 0);

        model.setLabelMode(true);
        QCOMPARE(model.steps().size(), 3);
        QVERIFY(model.next());
        QCOMPARE(model.step(), 1);
        // next() must refuse by itself as well as report that it is disabled, since it can be
        // called without the button.
        QVERIFY(!model.nextEnabled()); // no WiFi data yet
        QVERIFY(!model.next());
        model.setSsid(QStringLiteral("Cafe"));
        model.setOpenWifi(true);
        QVERIFY(model.next());
        QCOMPARE(model.step(), 2);
        // The size was not touched in this test, so the summary shows the default of 89 × 36 mm.
        QCOMPARE(model.summary(), QStringLiteral("3 vouchers selected · 89 × 36 mm"));
        QVERIFY(model.back());
        QCOMPARE(model.step(), 1);
    }

    void selectionModel() {
        PrintWizardModel model;
        QAbstractItemModelTester tester(model.selection(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setVoucherList(threeVouchers());
        QCOMPARE(model.selection()->rowCount(), 3);
        // The list shows the code in two groups of five, while the voucher itself keeps the ten
        // digits without a dash.
        QCOMPARE(model.selection()->index(0).data(PrintSelectionModel::CodeRole).toString(), QStringLiteral("11111-22222"));
        // The middle voucher is taken out, so checking the first and last of the rest shows that
        // they keep their order.
        model.setSelected(QStringLiteral("v2"), false);
        QVERIFY(!model.selection()->index(1).data(PrintSelectionModel::SelectedRole).toBool());
        QCOMPARE(model.selectedCount(), 2);
        QCOMPARE(model.summary(), QStringLiteral("2 vouchers selected · A4"));
        QCOMPARE(model.selectedVouchers().constFirst().id, QStringLiteral("v1"));
        QCOMPARE(model.selectedVouchers().constLast().id, QStringLiteral("v3"));
    }

    /** The test label is one made-up voucher with the test network, whatever is selected. */
    void testLabelDocument() {
        PrintWizardModel model;
        model.setVoucherList(threeVouchers());
        model.setLabelMode(true);
        // Three vouchers are selected at this point, so a plan with one voucher proves that the
        // selection is ignored.
        model.setTestLabel(true);
        const PrintDocumentPlan plan = model.documentPlan();
        QCOMPARE(plan.vouchers.size(), 1);
        QCOMPARE(plan.vouchers[0].id, QStringLiteral("print-test"));
        QCOMPARE(plan.vouchers[0].code, QStringLiteral("TEST"));
        QCOMPARE(plan.wifiName, QStringLiteral("TEST WLAN"));
        // The test network is open, so its payload has the type nopass and no P field.
        QCOMPARE(plan.qrData, QStringLiteral("WIFI:T:nopass;S:TEST;;"));
    }

    /** Labels go to the print service with the join payload; a failure gives the alert text and clears busy. */
    void printingLabels() {
        RecordingPrintService service;
        PrintWizardModel model;
        model.setPrintService(&service);
        model.setVoucherList(threeVouchers());
        model.setNetworkList({network(QStringLiteral("Guest"), QStringLiteral("espresso"), true)});
        model.setLabelMode(true);
        model.chooseNetwork(0);
        // Index 2 is the 89 × 41 chip. It differs from the default in height, so the page size
        // check below proves that the choice reached the PDF.
        model.chooseReadySize(2);
        QSignalSpy failed(&model, &PrintWizardModel::failed);
        QSignalSpy finished(&model, &PrintWizardModel::outputFinished);
        model.print();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!model.busy());
        QCOMPARE(failed.size(), 0);
        QCOMPARE(service.jobName, QStringLiteral("unifi-voucher-labels.pdf"));
        LoadedPdf pdf(service.documents.value(0));
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 3);
        // PDF sizes are in points, 72 to the inch of 25.4 mm: 41 mm gives 41 * 72 / 25.4, about
        // 116.22. The tolerance of 0.05 points absorbs rounding in the file.
        QCOMPARE_LT(qAbs(pdf.pageSize(0).height() - 41 * 72 / 25.4), 0.05);
        // Page index 2 is the last of the three labels. The comparison allows exactly one QR code
        // on it, the one for joining the network.
        QCOMPARE(decodeQrCodes(pdf.render(2, 4)), QStringList{QStringLiteral("WIFI:T:WPA;S:Guest;P:espresso;;")});

        // The failure is switched on for a second run of the same wizard, so this also shows that
        // a finished job leaves it able to print again.
        service.failPrint = true;
        model.print();
        // A failed run sends the finished signal as well, so the count goes from 1 to 2 and the
        // failure text is read after that.
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), QStringLiteral("Printing failed. Check the printer or save the A4 sheet as a PDF."));
        QVERIFY(!model.busy());
        QCOMPARE(model.ssid(), QStringLiteral("Guest")); // inputs unchanged
    }

    /** While an output runs the wizard cannot be left, nor another output started; then it stays open. */
    void busyHoldsTheWizard() {
        RecordingPrintService service;
        // The delay keeps the first job running while the calls below are made; without it the job
        // could end before they are tried.
        service.delayMs = 300;
        PrintWizardModel model;
        model.setPrintService(&service);
        model.setVoucherList(threeVouchers());
        QVERIFY(model.next());
        QSignalSpy finished(&model, &PrintWizardModel::outputFinished);
        model.print();
        // Checked without a turn of the event loop: busy() must be true as soon as print()
        // returns, or a quick second click could start another job.
        QVERIFY(model.busy());
        QVERIFY(!model.canClose());
        QVERIFY(!model.back());
        // These calls must be ignored, not queued. One finished signal and one document at the end
        // prove it for the second print, and the label mode is checked directly.
        model.print();
        model.sharePdf();
        model.setLabelMode(true);
        QVERIFY(!model.labelMode());
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(service.documents.size(), 1);
        QVERIFY(!model.busy());
        QVERIFY(model.canClose());
        // A finished job does not move the wizard on or close it, so the user can print or share
        // again from here.
        QCOMPARE(model.step(), int(PrintWizardModel::OutputStep));
    }

    void sharingTheSheet() {
        RecordingShareSheet sheet;
        PrintWizardModel model;
        model.setShareSheet(&sheet);
        model.setVoucherList(threeVouchers());
        // With v1 taken out, the PDF must hold the other two codes and nothing else.
        model.setSelected(QStringLiteral("v1"), false);
        QSignalSpy finished(&model, &PrintWizardModel::outputFinished);
        model.sharePdf();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(sheet.requests.size(), 1);
        // value(0) gives an empty file if the request has none, so the name check fails with a
        // message instead of the access ending the run.
        const ShareFile file = sheet.requests[0].files.value(0);
        QCOMPARE(file.suggestedName, QStringLiteral("unifi-vouchers.pdf"));
        LoadedPdf pdf(file.bytes);
        QVERIFY(pdf.ok());
        // The sheet's QR codes carry the plain voucher code, ten digits without a dash. They are
        // sorted because the order in which the decoder finds them is not part of the check.
        QStringList codes = decodeQrCodes(pdf.render(0, 3));
        codes.sort();
        QCOMPARE(codes, (QStringList{QStringLiteral("3333344444"), QStringLiteral("5555566666")}));
    }

    void checkingPrinters() {
        RecordingPrintService service;
        service.names = {QStringLiteral("Front desk"), QStringLiteral("Label writer")};
        PrintWizardModel model;
        model.setPrintService(&service);
        QSignalSpy listed(&model, &PrintWizardModel::printersListed);
        QSignalSpy failed(&model, &PrintWizardModel::failed);
        model.checkPrinters();
        QTRY_COMPARE(listed.size(), 1);
        // The names must arrive unchanged and in the order in which the service gives them.
        QCOMPARE(listed[0][0].toStringList(), service.names);
        // Both outcomes are checked on one model, so a failure after a good answer must be
        // reported and not hidden by the earlier list.
        service.failPrinters = true;
        model.checkPrinters();
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), QStringLiteral("Could not check the system printers."));
    }

    /** The preview shows the newest request only; an older, slower build never appears. */
    void previewSupersedesOlderRequests() {
        PrintPreview preview;
        // Collects the page count each time the preview turns Ready. An older build that shows up,
        // even briefly, leaves an extra entry here.
        QList<int> shownPages;
        QObject::connect(&preview, &PrintPreview::changed, &preview, [&] {
            if (preview.status() == PrintPreview::Status::Ready)
                shownPages << preview.pageCount();
        });
        // Three hundred vouchers make the first build much longer than the second, so the older
        // result would tend to arrive last. The codes run from 1000000000 to 1000000299, which
        // fits an int and keeps them at ten digits.
        PrintDocumentPlan big;
        for (int i = 0; i < 300; ++i)
            big.vouchers << voucher(QString::number(i), QStringLiteral("%1").arg(1000000000 + i));
        PrintDocumentPlan small = big;
        small.vouchers = small.vouchers.mid(0, 10);
        // The two requests follow each other with no turn of the event loop between them, so the
        // second replaces the first before its result can be delivered.
        preview.request(big);
        preview.request(small);
        // A longer limit than the usual five seconds, because a slow machine may still be working
        // on the large document.
        QTRY_COMPARE_WITH_TIMEOUT(preview.status(), PrintPreview::Status::Ready, 20000);
        // Leaves time for a late result of the large request; without this wait the check below
        // could pass before it arrives.
        QTest::qWait(200);
        QCOMPARE(shownPages, QList<int>{2}); // ten cards: two A4 pages
        // Asking again for what is shown builds nothing.
        preview.request(small);
        // Checked at once, with no waiting: a new build would have taken the status away from
        // Ready.
        QCOMPARE(preview.status(), PrintPreview::Status::Ready);

        QImage page;
        // The image arrives through the callback, possibly later, so page must stay alive until
        // the wait below has ended. Passing the preview as context ties the callback to its
        // lifetime.
        preview.renderPage(0, QSize(420, 595), &preview, [&](QImage image) { page = image; });
        QTRY_VERIFY(!page.isNull());
        QCOMPARE(page.size(), QSize(420, 595));
        // A blank image of the right size would pass the checks above, so the page must also
        // contain something drawn.
        QVERIFY(hasInk(page, page.rect()));
    }

    // ---- Label layout editor ----

    void templateEdits_data() {
        // The expected list is in order: a replaced template keeps its place, while a new one goes
        // to the end. Each row starts from Front and Small with Front chosen.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("same name replaces in place") << "save" << "Front" << QStringList{"Front", "Small"};
        // The name is trimmed before it is compared, so "  Small " replaces Small although another
        // template is the chosen one.
        QTest::newRow("name trimmed") << "save" << "  Small " << QStringList{"Front", "Small"};
        // Names are compared with their case, so "front" is a new template beside "Front".
        QTest::newRow("other case appended") << "save" << "front" << QStringList{"Front", "Small", "front"};
        QTest::newRow("new name appended") << "save" << "Bar" << QStringList{"Front", "Small", "Bar"};
        // Deleting works on the chosen template, so the name column is not used in this row.
        QTest::newRow("delete chosen") << "delete" << "" << QStringList{"Small"};
    }
    void templateEdits() {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        auto kv = std::make_shared<InMemoryKeyValueStore>();
        auto store = std::make_shared<LabelTemplateStore>(kv);
        // The store's calls are coroutines; waitFor runs the event loop until the write is done,
        // so the editor loads a complete list.
        QCoro::waitFor(store->save({labelTemplate(QStringLiteral("Front"), 89, 36, QStringLiteral("Welcome")),
                                    labelTemplate(QStringLiteral("Small"), 54, 25)}));
        PrintWizardModel wizard;
        LabelLayoutEditorModel editor;
        editor.setStore(store);
        editor.setWizard(&wizard);
        editor.load();
        settle(editor);
        QCOMPARE(editor.templateNames(), (QStringList{"Front", "Small"}));

        editor.chooseTemplate(0);
        // A template's size is written with one decimal, so 89 becomes "89.0", unlike the ready
        // sizes, which give "89".
        QCOMPARE(wizard.widthText(), QStringLiteral("89.0"));
        QCOMPARE(wizard.heightText(), QStringLiteral("36.0"));
        QCOMPARE(wizard.heading(), QStringLiteral("Welcome"));
        QCOMPARE(editor.headingText(), QStringLiteral("Welcome"));
        QCOMPARE(editor.templateName(), QStringLiteral("Front"));

        // These edits come after the choice, so the saved template must take the wizard's present
        // values, not those loaded from Front.
        wizard.setLayoutValue(QStringLiteral("qrPosition"), QStringLiteral("top"));
        wizard.setWidthText(QStringLiteral("60"));
        QSignalSpy removed(&editor, &LabelLayoutEditorModel::removed);
        if (action == QLatin1String("delete")) {
            editor.removeChosen();
        } else {
            editor.setTemplateName(name);
            editor.save();
        }
        settle(editor);
        QVERIFY(!editor.failed());
        QCOMPARE(editor.templateNames(), expected);
        // Reads the list back through the store, so what was written is checked apart from what
        // the editor shows.
        const QList<LabelTemplate> stored = QCoro::waitFor(store->load());
        QCOMPARE(names(stored), expected);
        // Only a stored deletion is reported (the screen's toast says so).
        QCOMPARE(removed.size(), action == QLatin1String("delete") ? 1 : 0);
        if (action == QLatin1String("delete")) {
            QCOMPARE(removed.first().first().toString(), QStringLiteral("Front"));
            QVERIFY(!editor.hasChosen());
            QCOMPARE(editor.templateName(), QStringLiteral("Front")); // kept: Save brings it back
            // Front lost its place when it was deleted, so saving it again appends it: the order
            // is now Small, Front.
            editor.save();
            settle(editor);
            QCOMPARE(editor.templateNames(), (QStringList{"Small", "Front"}));
        } else {
            // Finds the saved entry by its trimmed name. For "  Small " that is index 1, whose
            // width must have gone from 54 to 60.
            const LabelTemplate saved = stored[expected.indexOf(name.trimmed())];
            QCOMPARE(saved.width, 60.0);
            QCOMPARE(saved.layout.qrPosition, QStringLiteral("top"));
            QCOMPARE(editor.chosenName(), name.trimmed());
        }
    }

    /** Reset restores the default layout and empties heading and footer, keeping the template choice. */
    void resetKeepsTheChosenTemplate() {
        // The height of 41 differs from the default 36, so the last check can tell a kept size
        // from a reset one.
        auto store = std::make_shared<LabelTemplateStore>(std::make_shared<InMemoryKeyValueStore>());
        QCoro::waitFor(store->save({labelTemplate(QStringLiteral("Front"), 89, 41, QStringLiteral("Hello"))}));
        PrintWizardModel wizard;
        LabelLayoutEditorModel editor;
        editor.setStore(store);
        editor.setWizard(&wizard);
        editor.load();
        settle(editor);
        editor.chooseTemplate(0);
        editor.setFooterText(QStringLiteral("Bye"));
        // The value is adjusted when it is set: 1.34 reads back as 1.3. It also gives the reset a
        // changed layout field to restore besides the two texts.
        wizard.setLayoutValue(QStringLiteral("fontScale"), 1.34);
        QCOMPARE(wizard.fontScale(), 1.3);
        editor.resetLayout();
        // Compares the whole layout with a default one, so a field that the reset forgets is
        // noticed even if it has no check of its own.
        QCOMPARE(wizard.layout(), VoucherLabelLayout{});
        QCOMPARE(editor.headingText(), QString());
        QCOMPARE(editor.footerText(), QString());
        QCOMPARE(editor.chosenName(), QStringLiteral("Front"));
        QCOMPARE(editor.templateName(), QStringLiteral("Front"));
        QCOMPARE(wizard.heightText(), QStringLiteral("41.0")); // the size stays
    }

    /** Save needs loaded templates, a valid size and a name; texts are cut to their limits. */
    void saveNeedsSizeAndName() {
        PrintWizardModel wizard;
        LabelLayoutEditorModel editor;
        // The store is empty, which is a valid state: loading it succeeds with no templates, and
        // saving becomes possible.
        editor.setStore(std::make_shared<LabelTemplateStore>(std::make_shared<InMemoryKeyValueStore>()));
        editor.setWizard(&wizard);
        QVERIFY(!editor.canSave());
        editor.load();
        settle(editor);
        QVERIFY(!editor.canSave()); // no name
        editor.setTemplateName(QStringLiteral("   "));
        QVERIFY(!editor.canSave());
        // The size has not been touched and the default is valid, so the name was the last thing
        // needed.
        editor.setTemplateName(QStringLiteral("Bar"));
        QVERIFY(editor.canSave());
        // One above the height limit of 100. The name is still set, so the size alone blocks
        // saving here.
        wizard.setHeightText(QStringLiteral("101"));
        QVERIFY(!editor.canSave());
        editor.setTemplateName(QString(70, QLatin1Char('n')));
        // 70 characters are cut to 60 rather than refused; the heading below goes from 120 to 100.
        QCOMPARE(editor.templateName().size(), 60);
        editor.setHeadingText(QString(120, QLatin1Char('h')));
        QCOMPARE(editor.headingText().size(), 100);
        // Editor and wizard must hold the same cut text, otherwise the label would print more than
        // the field shows.
        QCOMPARE(wizard.heading().size(), 100);
    }

    /** A damaged list leaves the templates unloaded with the failure; a retry loads the repaired list. */
    void damagedListAndRetry() {
        auto kv = std::make_shared<InMemoryKeyValueStore>();
        // Template B has a width of 10, below the minimum of 30. One bad entry makes the whole
        // load fail, so the valid A is not offered either.
        kv->values.insert(QStringLiteral("voucher_label_templates_v1"),
                          QStringLiteral(R"([{"name":"A","width":89,"height":36,"layout":{}},{"name":"B","width":10,"height":36,"layout":{}}])"));
        PrintWizardModel wizard;
        LabelLayoutEditorModel editor;
        editor.setStore(std::make_shared<LabelTemplateStore>(kv));
        editor.setWizard(&wizard);
        // A name is given up front, so canSave() can be false below only because of the failed
        // load.
        editor.setTemplateName(QStringLiteral("New"));
        editor.load();
        settle(editor);
        QVERIFY(editor.failed());
        QVERIFY(!editor.loaded());
        QVERIFY(!editor.canSave());
        // Called although saving is not allowed: the editor must refuse it, since a write now
        // would replace a list that it could not read.
        editor.save();
        QVERIFY(!editor.saving());

        // Repairs the stored text underneath the same store, so the retry must read it again and
        // not answer from the failed attempt.
        kv->values.insert(QStringLiteral("voucher_label_templates_v1"),
                          QStringLiteral(R"([{"name":"A","width":89,"height":36,"layout":{}}])"));
        editor.load();
        // Waits for loaded() instead of using settle(), because failed() may still be set from the
        // first load and would end that wait early.
        QTRY_VERIFY(editor.loaded());
        QVERIFY(!editor.failed());
        QCOMPARE(editor.templateNames(), QStringList{QStringLiteral("A")});

        // A refused write keeps the list on screen and shows the failure (no retry: it is loaded).
        kv->refuseWrites = true;
        // The name is still "New", so a write that went through would add a second entry; the list
        // must stay at A.
        editor.save();
        QTRY_VERIFY(editor.failed());
        QVERIFY(!editor.saving());
        QVERIFY(editor.loaded());
        QCOMPARE(editor.templateNames(), QStringList{QStringLiteral("A")});
    }
};

// Supplies main() with an application object and runs the class. Because the class is declared in
// a .cpp file, its generated meta-object code has to be included after it, or the program does not
// link.
QTEST_MAIN(TestPrintWizard)
#include "test_print_wizard.moc"
