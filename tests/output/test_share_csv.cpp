/*
 * Checks what leaves the app when vouchers or WiFi details are shared: the message texts, the CSV
 * export and the desktop way of delivering them. Text and CSV functions are compared with literal
 * output in English and German, using a fixed clock where expiry matters. A recording sheet then
 * shows what the share functions hand over, and DesktopShareSheet is tried with temporary
 * directories. Its last test covers both ways a share can end: at once through clipboard and
 * folder, or later when finish() is called.
 */
#include "recording_share_sheet.h"

#include "api/answer_reader.h"
#include "models/json_reader.h"
#include "output/share.h"
#include "output/voucher_csv.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QScopeGuard>

#include <QCoro/QCoroTask>

namespace {

// A fixed local time, so that the expired column does not depend on the day the tests run.
const QDateTime kNow(QDate(2025, 3, 7), QTime(9, 30));

// Name and minutes are optional because an absent value and an empty or zero one can give
// different output: no minutes leaves validity_minutes blank, while 0 is written as 0.
Voucher voucher(const QString &code, std::optional<QString> name, std::optional<qint64> minutes) {
    Voucher v;
    v.id = code;
    v.code = code;
    v.name = std::move(name);
    v.timeLimitMinutes = minutes;
    return v;
}

// Eight columns and a CRLF ending. Expected documents are built from this one string, so a changed
// column has to be changed here and in the rows.
const char *kHeader = "code,name,validity,validity_minutes,guest_limit,guests_used,created_at,expired\r\n";

} // namespace

class TestShareCsv : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs once before the other slots. Test mode redirects the settings, data and cache locations
    // but not Downloads, which is why desktopPageFlow sets a folder of its own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void shareTexts_data();
    void shareTexts();
    void csvRows_data();
    void csvRows();
    void csvDocument();
    void csvCreatedInLocalTime_data();
    void csvCreatedInLocalTime();
    void csvFilename_data();
    void csvFilename();
    void shareFunctionsReachTheSheet();
    void noShareSheetFails();
    void desktopSaveNeverOverwrites();
    void desktopSanitisesNames_data();
    void desktopSanitisesNames();
    void desktopMailto();
    void desktopPageFlow();
};

// The optional columns need values of exactly the declared type, hence the spelled out
// std::optional<qint64>(120) instead of a bare number.
void TestShareCsv::shareTexts_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<std::optional<qint64>>("minutes");
    QTest::addColumn<std::optional<QString>>("password");
    QTest::addColumn<QString>("guestNetwork");
    QTest::addColumn<QString>("voucherText");
    QTest::addColumn<QString>("wifiText");
    // The ten digit code is shown in two groups of five, 120 minutes become "2 hours", and the
    // password appears as typed, with its semicolon and colon unescaped.
    QTest::newRow("en, full") << "en" << std::optional<qint64>(120) << std::optional<QString>("p;a:ss")
                              << "Café Guest"
                              << "Your WiFi access code: 12345-67890\nNetwork: Café Guest\n"
                                 "Valid for 2 hours after first use."
                              << "WiFi network: Café\nPassword: p;a:ss";
    QTest::newRow("de, full") << "de" << std::optional<qint64>(1440) << std::optional<QString>("x") << "Gäste"
                              << "Dein WLAN-Zugangscode: 12345-67890\nNetzwerk: Gäste\n"
                                 "Gültig für 1 Tag ab der ersten Nutzung."
                              << "WLAN-Netzwerk: Café\nPasswort: x";
    // Lines without content are left out instead of being printed with a bare label: an empty
    // guest network, absent minutes and an empty password leave one line in each text.
    QTest::newRow("no validity, empty password")
        << "en" << std::optional<qint64>() << std::optional<QString>("") << ""
        << "Your WiFi access code: 12345-67890"
        << "WiFi network: Café";
    // Zero minutes and an absent password must give the same texts as the row above.
    QTest::newRow("zero validity, no password")
        << "en" << std::optional<qint64>(0) << std::optional<QString>() << ""
        << "Your WiFi access code: 12345-67890"
        << "WiFi network: Café";
}

void TestShareCsv::shareTexts() {
    QFETCH(QString, language);
    QFETCH(std::optional<qint64>, minutes);
    QFETCH(std::optional<QString>, password);
    QFETCH(QString, guestNetwork);
    // The second argument of QTEST names the data column that holds the expected text.
    QTEST(voucherShareText(language, voucher(QStringLiteral("1234567890"), std::nullopt, minutes), guestNetwork),
          "voucherText");
    WifiNetwork network;
    network.name = QStringLiteral("Café");
    network.password = password;
    QTEST(wifiShareText(language, network), "wifiText");
}

void TestShareCsv::csvRows_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<Voucher>("voucher");
    QTest::addColumn<QString>("row");

    // Shared by the first two rows. It fills all eight columns, and the creation time has
    // milliseconds to show that they reach the output.
    Voucher full = voucher(QStringLiteral("1234567890"), QStringLiteral("Smith, John"), 120);
    full.authorizedGuestLimit = 2;
    full.authorizedGuestCount = 1;
    full.createdAt = QDateTime(QDate(2025, 3, 1), QTime(8, 5, 9, 120));
    full.expiresAt = kNow.addDays(1);
    // The name is quoted because it contains the separator; the other fields stay bare.
    QTest::newRow("comma, all columns")
        << "en" << full << "12345-67890,\"Smith, John\",2 hours,120,2,1,2025-03-01T08:05:09.120,no";
    // Only the validity text follows the language. The expired value stays "no" in German too, as
    // do the numbers and the timestamp.
    QTest::newRow("validity in German")
        << "de" << full << "12345-67890,\"Smith, John\",2 Stunden,120,2,1,2025-03-01T08:05:09.120,no";

    // A quote inside a field is written twice and the field is wrapped in quotes, so The "Bar"
    // becomes "The ""Bar""".
    QTest::newRow("quote doubled") << "en"
                                   << voucher(QStringLiteral("1"), QStringLiteral("The \"Bar\""),
                                              std::nullopt)
                                   << "1,\"The \"\"Bar\"\"\",,,,,,no";
    // Line breaks inside a name stay as they are within the quotes and are not turned into the
    // CRLF that ends a row.
    QTest::newRow("line break kept") << "en"
                                     << voucher(QStringLiteral("1"), QStringLiteral("a\nb\rc"), std::nullopt)
                                     << "1,\"a\nb\rc\",,,,,,no";
    // The name counts as empty after trimming when it is just "Voucher". With 0 minutes the
    // validity text is blank, yet validity_minutes still shows 0.
    QTest::newRow("Voucher name is empty")
        << "en" << voucher(QStringLiteral("1"), QStringLiteral(" Voucher "), 0) << "1,,,0,,,,no";

    // The expired flag is enough by itself: this voucher runs for another year by its date and is
    // still listed as expired.
    Voucher flagged = voucher(QStringLiteral("2"), std::nullopt, 60);
    flagged.expired = true;
    flagged.expiresAt = kNow.addYears(1);
    QTest::newRow("flag wins over future expiry") << "en" << flagged << "2,,1 hour,60,,,,yes";
    Voucher past = voucher(QStringLiteral("3"), std::nullopt, std::nullopt);
    // The limit is inclusive, so an expiry equal to the current time already counts as expired.
    past.expiresAt = kNow;
    QTest::newRow("expiry now is expired") << "en" << past << "3,,,,,,,yes";
}

void TestShareCsv::csvRows() {
    QFETCH(QString, language);
    QFETCH(Voucher, voucher);
    QFETCH(QString, row);
    QCOMPARE(vouchersCsv(language, {voucher}, kNow),
             QString::fromLatin1(kHeader) + row + QStringLiteral("\r\n"));
}

void TestShareCsv::csvDocument() {
    // The header stays English in German; rows keep the given order; empty list: header only.
    QCOMPARE(vouchersCsv(QStringLiteral("de"), {}, kNow), QString::fromLatin1(kHeader));
    // Code b comes before a, so sorting by code would be noticed.
    const QString doc = vouchersCsv(
        QStringLiteral("de"),
        {voucher(QStringLiteral("b"), std::nullopt, 30), voucher(QStringLiteral("a"), std::nullopt, 30)},
        kNow);
    QCOMPARE(doc,
             QString::fromLatin1(kHeader) + QStringLiteral("b,,30 Min.,30,,,,no\r\na,,30 Min.,30,,,,no\r\n"));
}

void TestShareCsv::csvCreatedInLocalTime_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("shown");
    // Berlin is one hour ahead of UTC in winter, so 23:30 on 31 January becomes 00:30 on 1
    // February: date, month and hour all change.
    QTest::newRow("past midnight in winter") << QByteArray("Europe/Berlin") << "2025-01-31T23:30:00Z"
                                             << "2025-02-01T00:30:00.000";
    QTest::newRow("last second before summer time")
        << QByteArray("Europe/Berlin") << "2025-03-30T00:59:59Z" << "2025-03-30T01:59:59.000";
    // One second after the row above in UTC, the local clock jumps from 01:59:59 to 03:00:00, as
    // the hour from 2 to 3 does not exist that night.
    QTest::newRow("first second of summer time")
        << QByteArray("Europe/Berlin") << "2025-03-30T01:00:00Z" << "2025-03-30T03:00:00.000";
    QTest::newRow("repeated hour, summer time") << QByteArray("Europe/Berlin") << "2025-10-26T00:30:00Z"
                                                << "2025-10-26T02:30:00.000";
    // Shows the same local time as the row above although it lies an hour later: 00:30 UTC plus
    // two hours and 01:30 UTC plus one hour are both 02:30. The exported text has no offset to
    // tell them apart.
    QTest::newRow("repeated hour, winter time") << QByteArray("Europe/Berlin") << "2025-10-26T01:30:00Z"
                                                << "2025-10-26T02:30:00.000";
    QTest::newRow("offset and fraction, next day") << QByteArray("Europe/Berlin") << "2025-06-30T23:30:00.250+00:00"
                                                   << "2025-07-01T01:30:00.250";
    // New York is five hours behind UTC on this date, so 03:00 on 1 March falls on 28 February at
    // 22:00.
    QTest::newRow("west of UTC, day before") << QByteArray("America/New_York") << "2025-03-01T03:00:00Z"
                                             << "2025-02-28T22:00:00.000";
}

void TestShareCsv::csvCreatedInLocalTime() {
    // Records keep the controller's instant; the export shows it on the wall clock of this machine.
    QFETCH(QByteArray, zone);
    QFETCH(QString, created);
    QFETCH(QString, shown);
    const QByteArray zoneBefore = qgetenv("TZ");
    // Must come before the vouchers are read and written, because the conversion to local time
    // depends on the zone in force at that moment.
    qputenv("TZ", zone);
    const auto restore = qScopeGuard([&] { qputenv("TZ", zoneBefore); });

    const QByteArray answer = QStringLiteral(R"([{"id":"v","code":"1","createdAt":"%1"}])").arg(created).toUtf8();
    // The creation time is the seventh column, hence five empty fields between the code and the
    // time.
    const QString row = QString::fromLatin1(kHeader) + QStringLiteral("1,,,,,,%1,no\r\n").arg(shown);
    const QList<Voucher> read = answer::vouchers(answer);
    QCOMPARE(read.size(), 1);
    QCOMPARE(vouchersCsv(QStringLiteral("en"), read, kNow), row);
    // The same answer goes through the second way of reading vouchers, from a parsed JSON
    // document. Both readers must lead to the same row.
    const Voucher fromDocument = Voucher::fromJson(json::read(answer).at(0));
    QCOMPARE(vouchersCsv(QStringLiteral("en"), {fromDocument}, kNow), row);
}

void TestShareCsv::csvFilename_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("name");
    // Month 3 and day 7 are padded to two digits, which keeps file names in date order when sorted
    // by name.
    QTest::newRow("padded") << kNow << "vouchers-2025-03-07.csv";
    QTest::newRow("late evening stays local")
        << QDateTime(QDate(2025, 12, 31), QTime(23, 59)) << "vouchers-2025-12-31.csv";
    QTest::newRow("utc given") << QDateTime(QDate(2025, 6, 30), QTime(23, 30), Qt::UTC)
                               << "vouchers-2025-07-01.csv";
}

void TestShareCsv::csvFilename() {
    QFETCH(QDateTime, now);
    QTEST(vouchersCsvFilename(now), "name");
}

void TestShareCsv::shareFunctionsReachTheSheet() {
    RecordingShareSheet sheet;
    // Carries the sheet explicitly, so the functions do not depend on a default sheet. The
    // rectangle is the origin expected to arrive unchanged in the request.
    const ShareContext de{QStringLiteral("de"), QRect(10, 20, 30, 40), &sheet};
    const Voucher v = voucher(QStringLiteral("1234567890"), QStringLiteral("Anna"), 60);
    QCoro::waitFor(shareVoucher(de, v));
    WifiNetwork network;
    network.name = QStringLiteral("Lobby");
    network.password = QStringLiteral("pw");
    QCoro::waitFor(shareWifi(ShareContext{QStringLiteral("en"), std::nullopt, &sheet}, network));
    // The export takes no time argument and names its file by the current date, so the expected
    // name is worked out from a time noted just before the call.
    const QDateTime before = QDateTime::currentDateTime();
    QCoro::waitFor(exportVouchersCsv(de, {v}));

    // Checked before the requests are indexed, since a failed comparison leaves the test here.
    QCOMPARE(sheet.requests.size(), 3);
    QCOMPARE(sheet.requests[0].text, voucherShareText(QStringLiteral("de"), v));
    QCOMPARE(sheet.requests[0].subject, QStringLiteral("Dein WLAN-Gutschein"));
    QCOMPARE(sheet.requests[0].origin, QRect(10, 20, 30, 40));
    QCOMPARE(sheet.requests[1].subject, QStringLiteral("WiFi access"));
    QCOMPARE(sheet.requests[1].text, QStringLiteral("WiFi network: Lobby\nPassword: pw"));
    // A missing origin has to stay missing and must not become an empty rectangle.
    QCOMPARE(sheet.requests[1].origin, std::nullopt);

    const ShareRequest &csv = sheet.requests[2];
    QCOMPARE(csv.subject, QStringLiteral("Quorvel"));
    QCOMPARE(csv.files.size(), 1);
    QCOMPARE(csv.files[0].mimeType, QStringLiteral("text/csv"));
    QCOMPARE(csv.files[0].suggestedName, vouchersCsvFilename(before));
    // These three bytes are the UTF-8 byte order mark; the file must start directly with the
    // header.
    QVERIFY(!csv.files[0].bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.files[0].bytes.contains("12345-67890,Anna,1 Stunde,60"));
}

void TestShareCsv::noShareSheetFails() {
    // Changes a setting shared by the whole process. The slots after this one either use static
    // functions or create their own sheet, so they do not need it restored.
    setDefaultShareSheet(nullptr);
    // (QCoro::waitFor does not return when the task throws, so catch inside a coroutine.)
    auto attempt = []() -> QCoro::Task<bool> {
        // Both the call and the await are inside the try block, so the error is caught whether it
        // is thrown on calling or on awaiting.
        try {
            auto task = exportFile(ShareRequest{});
            co_await std::move(task);
        } catch (const std::logic_error &) {
            co_return true;
        }
        co_return false;
    };
    QVERIFY(QCoro::waitFor(attempt()));
}

void TestShareCsv::desktopSaveNeverOverwrites() {
    QTemporaryDir dir;
    const ShareFile file{"one", QStringLiteral("text/csv"), QStringLiteral("vouchers-2025-03-07.csv")};
    // Three files ask for the same name. Counting starts at 2 and the number goes before the
    // suffix.
    const QString first = DesktopShareSheet::saveInto(dir.path(), file);
    const QString second =
        DesktopShareSheet::saveInto(dir.path(), ShareFile{"two", file.mimeType, file.suggestedName});
    const QString third =
        DesktopShareSheet::saveInto(dir.path(), ShareFile{"three", file.mimeType, file.suggestedName});
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("vouchers-2025-03-07.csv"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("vouchers-2025-03-07 (2).csv"));
    QCOMPARE(QFileInfo(third).fileName(), QStringLiteral("vouchers-2025-03-07 (3).csv"));
    // The first file must still hold its own bytes after the later saves.
    QFile f(first);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("one"));
    // Without a suffix the number goes at the end of the name: README, then README (2).
    const QString noSuffix =
        DesktopShareSheet::saveInto(dir.path(), ShareFile{"x", {}, QStringLiteral("README")});
    const QString noSuffix2 =
        DesktopShareSheet::saveInto(dir.path(), ShareFile{"y", {}, QStringLiteral("README")});
    QCOMPARE(QFileInfo(noSuffix2).fileName(), QStringLiteral("README (2)"));
    QVERIFY(!noSuffix.isEmpty());
}

void TestShareCsv::desktopSanitisesNames_data() {
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("saved");
    QTest::newRow("plain") << "unifi-vouchers.pdf"
                           << "unifi-vouchers.pdf";
    // Only the part after the last slash or backslash is kept, so a path in the suggested name
    // cannot choose the folder.
    QTest::newRow("parent dirs") << "../../etc/passwd"
                                 << "passwd";
    QTest::newRow("absolute") << "/tmp/evil.png"
                              << "evil.png";
    QTest::newRow("backslash") << "..\\..\\evil.png"
                               << "evil.png";
    // Nothing usable is left of "..", so the fallback name "file" is used, as it is for an empty
    // suggestion.
    QTest::newRow("dot dot") << ".."
                             << "file";
    // Leading dots are dropped, a run of dots inside the name shrinks to one, and a control
    // character becomes an underscore.
    QTest::newRow("hidden") << ".bashrc"
                            << "bashrc";
    QTest::newRow("inner dots") << "a..b.csv"
                                << "a.b.csv";
    QTest::newRow("control") << "a\nb.csv"
                             << "a_b.csv";
    QTest::newRow("empty") << ""
                           << "file";
}

void TestShareCsv::desktopSanitisesNames() {
    QFETCH(QString, suggested);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    const QString path = DesktopShareSheet::saveInto(dir.path(), ShareFile{"x", {}, suggested});
    QCOMPARE(QFileInfo(path).fileName(), saved);
    // The file must lie directly in the given folder, not just have the right name.
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
}

void TestShareCsv::desktopMailto() {
    const QUrl url =
        DesktopShareSheet::mailtoUrl(QStringLiteral("Dein WLAN-Gutschein & mehr"),
                                     QStringLiteral("Code: 12345-67890\nGültig für 1 Tag + 50%"));
    const QString encoded = url.toString(QUrl::FullyEncoded);
    // The line break is sent as CRLF (%0D%0A), the plus sign as %2B so that it is not read as a
    // space, and the percent sign as %25. Umlauts are percent-encoded as UTF-8, two bytes each.
    QCOMPARE(encoded, QStringLiteral("mailto:?subject=Dein%20WLAN-Gutschein%20%26%20mehr&body=Code%3A%"
                                     "2012345-67890%0D%0AG%C3%BCltig%20f%C3%BCr%201%20Tag%20%2B%2050%25"));
    const QUrlQuery query(url);
    // An unescaped ampersand would end the subject after "Gutschein" and start a new parameter.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Dein WLAN-Gutschein & mehr"));
}

void TestShareCsv::desktopPageFlow() {
    // Without a share page: text to the clipboard, files into Downloads.
    DesktopShareSheet sheet;
    QVERIFY(!sheet.downloadDirectory().isEmpty()); // the user's Downloads folder by default
    QTemporaryDir downloadsDir;
    // Has to be set before files are shared, otherwise x.pdf would land in the user's own folder.
    sheet.setDownloadDirectory(downloadsDir.path());
    QCoro::waitFor(sheet.shareText(QStringLiteral("hello"), QStringLiteral("s"), std::nullopt));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
    const QString downloads = downloadsDir.path();
    QCoro::waitFor(sheet.shareFiles(
        {ShareFile{"pdf", QStringLiteral("application/pdf"), QStringLiteral("x.pdf")}}, {}, std::nullopt));
    QVERIFY(QFile::exists(QDir(downloads).filePath(QStringLiteral("x.pdf"))));

    // With a page: the share waits until the page finishes it.
    bool done = false;
    // This connection is all that distinguishes the second half from the first. The request must
    // already be readable when the signal arrives, because a page fills itself from it.
    QObject::connect(&sheet, &DesktopShareSheet::shareRequested, &sheet, [&sheet] {
        QVERIFY(sheet.pendingRequest().has_value());
        QCOMPARE(sheet.pendingRequest()->subject, QStringLiteral("Subject"));
        // The delay lets shareText get to its waiting state first, so the test shows a share that
        // is resumed later and not one that ends within the signal.
        QTimer::singleShot(20, &sheet, &DesktopShareSheet::finish);
    });
    // Sets done only after the share has been awaited. The lambda captures by reference, so it
    // must outlive its coroutine; waitFor blocks until that has finished.
    auto task = [&]() -> QCoro::Task<> {
        auto share = sheet.shareText(QStringLiteral("t"), QStringLiteral("Subject"), std::nullopt);
        co_await std::move(share);
        done = true;
    };
    QCoro::waitFor(task());
    QVERIFY(done);
    // Finishing also clears the request, so a page opened later does not show an old share.
    QVERIFY(!sheet.pendingRequest().has_value());
}

// Creates the application object before the slots run; the clipboard and the event loop behind
// waitFor and the timer depend on it.
QTEST_MAIN(TestShareCsv)
#include "test_share_csv.moc"
