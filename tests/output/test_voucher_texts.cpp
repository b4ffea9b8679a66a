/*
 * Checks the texts shown for vouchers and presets and the rules behind them: code formatting,
 * search, expiry, durations and summaries, with the labels in English and German. The tests call
 * the value and label functions directly and draw nothing, so an application without a GUI is
 * enough. Expiry times are set relative to the fixed kNow, which is also passed in as the current
 * time, so results do not depend on the clock.
 */
#include "output/voucher_labels.h"

#include <QTest>

namespace {

const QDateTime kNow(QDate(2025, 3, 7), QTime(12, 0));

// The vouchers share one id, so equalityAndText can show what a different code alone changes.
Voucher voucher(const QString &code, std::optional<QString> name = std::nullopt) {
    Voucher v;
    v.id = QStringLiteral("v1");
    v.code = code;
    v.name = std::move(name);
    return v;
}

} // namespace

class TestVoucherTexts : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void codeAndName_data();
    void codeAndName();
    void matchesQuery_data();
    void matchesQuery();
    void isExpired_data();
    void isExpired();
    void formatMinutes_data();
    void formatMinutes();
    void remainingLabel_data();
    void remainingLabel();
    void guestUsageAndDuration();
    void presetSummary_data();
    void presetSummary();
    void equalityAndText();
};

void TestVoucherTexts::codeAndName_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QString>("formatted");
    QTest::addColumn<QString>("displayName");
    // Ten characters are split five and five, letters included; nine, eleven or none are left as
    // they are. String literals can fill the QString columns because Qt Test turns a const char
    // pointer into a QString.
    QTest::newRow("ten digits") << "1234567890" << std::optional<QString>() << "12345-67890"
                                << "";
    QTest::newRow("nine") << "123456789" << std::optional<QString>(" Anna ") << "123456789"
                          << "Anna";
    QTest::newRow("eleven") << "12345678901" << std::optional<QString>("  ") << "12345678901"
                            << "";
    // The name is trimmed first, and the exact word "Voucher" then counts as no name; the
    // lower-case form in the next row is kept.
    QTest::newRow("letters") << "ABCDE12345" << std::optional<QString>(" Voucher ") << "ABCDE-12345"
                             << "";
    QTest::newRow("empty, lower-case voucher") << "" << std::optional<QString>("voucher") << ""
                                               << "voucher";
}

void TestVoucherTexts::codeAndName() {
    QFETCH(QString, code);
    QFETCH(std::optional<QString>, name);
    const Voucher v = voucher(code, name);
    QTEST(v.formattedCode(), "formatted");
    QTEST(v.displayName(), "displayName");
}

void TestVoucherTexts::matchesQuery_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("matches");
    // Hyphens and spaces in the query do not count against the code, so both ways of writing it
    // match 1234567890.
    QTest::newRow("formatted code") << "Anna"
                                    << "12345-67890" << true;
    QTest::newRow("spaced code") << "Anna"
                                 << "12345 67890" << true;
    QTest::newRow("part of code") << "Anna"
                                  << "4567" << true;
    // A blank query matches even a voucher without a name.
    QTest::newRow("only spaces") << ""
                                 << "   " << true;
    QTest::newRow("name, any case") << "Lobby Bar"
                                    << " lobby B " << true;
    QTest::newRow("name keeps hyphen") << "Lobby-Bar"
                                       << "y-b" << true;
    // A lone hyphen leaves nothing to look for in the code, and that must not count as a match. It
    // is searched for in the name only, so "Lobby Bar" fails and "Lobby-Bar" passes.
    QTest::newRow("hyphen without one in name") << "Lobby Bar"
                                                << "-" << false;
    QTest::newRow("hyphen in name") << "Lobby-Bar"
                                    << "-" << true;
    QTest::newRow("no match") << "Anna"
                              << "999" << false;
}

void TestVoucherTexts::matchesQuery() {
    QFETCH(QString, name);
    QFETCH(QString, query);
    QTEST(voucher(QStringLiteral("1234567890"), name.isEmpty() ? std::nullopt : std::optional(name))
              .matchesQuery(query),
          "matches");
}

void TestVoucherTexts::isExpired_data() {
    QTest::addColumn<bool>("flag");
    QTest::addColumn<qint64>("secondsLeft"); // INT64_MIN: no expiry time
    QTest::addColumn<bool>("expired");
    QTest::newRow("flag wins over future") << true << qint64(3600) << true;
    QTest::newRow("no expiry") << false << std::numeric_limits<qint64>::min() << false;
    // The moment of expiry itself already counts as expired.
    QTest::newRow("exactly now") << false << qint64(0) << true;
    QTest::newRow("one second left") << false << qint64(1) << false;
    QTest::newRow("past") << false << qint64(-30) << true;
}

void TestVoucherTexts::isExpired() {
    QFETCH(bool, flag);
    QFETCH(qint64, secondsLeft);
    Voucher v = voucher(QStringLiteral("1"));
    v.expired = flag;
    // The marker has to be tested before addSecs, because INT64_MIN is no real offset; expiresAt
    // then stays unset.
    if (secondsLeft != std::numeric_limits<qint64>::min())
        v.expiresAt = kNow.addSecs(secondsLeft);
    QTEST(v.isExpired(kNow), "expired");
}

void TestVoucherTexts::formatMinutes_data() {
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QString>("de");
    // The cast is needed: a row value must have exactly the column's type, and a plain 1 is an
    // int.
    QTest::newRow("1") << qint64(1) << "1 min"
                       << "1 Min.";
    // The largest unit that divides evenly is used: 90 is not a whole number of hours and stays in
    // minutes, 1500 is 25 hours and not a day and a bit, and 1440 is 1 day.
    QTest::newRow("90") << qint64(90) << "90 min"
                        << "90 Min.";
    QTest::newRow("60") << qint64(60) << "1 hour"
                        << "1 Stunde";
    QTest::newRow("120") << qint64(120) << "2 hours"
                         << "2 Stunden";
    QTest::newRow("1500") << qint64(1500) << "25 hours"
                          << "25 Stunden";
    QTest::newRow("1440") << qint64(1440) << "1 day"
                          << "1 Tag";
    QTest::newRow("10080 (no weeks)") << qint64(10080) << "7 days"
                                      << "7 Tage";
    // Zero divides evenly by the 1440 minutes of a day, so it comes out in days, and in the
    // plural.
    QTest::newRow("0") << qint64(0) << "0 days"
                       << "0 Tage";
}

void TestVoucherTexts::formatMinutes() {
    QFETCH(qint64, minutes);
    // The leading :: is required, as the test slot of the same name hides the function inside this
    // class.
    QTEST(::formatMinutes(QStringLiteral("en"), minutes), "en");
    QTEST(::formatMinutes(QStringLiteral("de"), minutes), "de");
}

void TestVoucherTexts::remainingLabel_data() {
    QTest::addColumn<bool>("flag");
    QTest::addColumn<qint64>("secondsLeft");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QString>("de");
    QTest::newRow("flag, future") << true << qint64(7200) << "Expired"
                                  << "Abgelaufen";
    QTest::newRow("30 s ago") << false << qint64(-30) << "Expired"
                              << "Abgelaufen";
    // At zero seconds the label still counts down, although isExpired already returns true for
    // that moment. The label therefore cannot simply follow isExpired; without the flag, it needs
    // a time in the past to read as expired.
    QTest::newRow("now") << false << qint64(0) << "<1m left"
                         << "<1 Min. übrig";
    QTest::newRow("30 s") << false << qint64(30) << "<1m left"
                          << "<1 Min. übrig";
    // Only the largest unit is shown and the rest is cut off: 3599 s is 59 minutes, 5400 s is 1
    // hour and 90000 s is 1 day.
    QTest::newRow("59:59") << false << qint64(3599) << "59m left"
                           << "59 Min. übrig";
    QTest::newRow("90 min") << false << qint64(5400) << "1h left"
                            << "1 Std. übrig";
    QTest::newRow("25 h") << false << qint64(90000) << "1d left"
                          << "1 T. übrig";
    QTest::newRow("3 days") << false << qint64(3 * 86400 + 5) << "3d left"
                            << "3 T. übrig";
}

void TestVoucherTexts::remainingLabel() {
    QFETCH(bool, flag);
    QFETCH(qint64, secondsLeft);
    Voucher v = voucher(QStringLiteral("1"));
    v.expired = flag;
    v.expiresAt = kNow.addSecs(secondsLeft);
    QTEST(VoucherLabels::remainingLabel(QStringLiteral("en"), v, kNow).value_or(QString()), "en");
    QTEST(VoucherLabels::remainingLabel(QStringLiteral("de"), v, kNow).value_or(QString()), "de");
}

void TestVoucherTexts::guestUsageAndDuration() {
    Voucher v = voucher(QStringLiteral("1"));
    // Neither flag nor expiry time means no label. The same voucher is then filled in step by
    // step, so the order of these checks matters.
    QCOMPARE(VoucherLabels::remainingLabel(QStringLiteral("en"), v, kNow), std::nullopt);
    QCOMPARE(VoucherLabels::guestUsageLabel(QStringLiteral("en"), v), std::nullopt);
    // A count of zero is shown; an unset count, as above, gives no label.
    v.authorizedGuestCount = 0;
    QCOMPARE(VoucherLabels::guestUsageLabel(QStringLiteral("en"), v), QStringLiteral("0 used"));
    v.authorizedGuestCount = 1;
    v.authorizedGuestLimit = 2;
    QCOMPARE(VoucherLabels::guestUsageLabel(QStringLiteral("en"), v), QStringLiteral("1 / 2 used"));
    QCOMPARE(VoucherLabels::guestUsageLabel(QStringLiteral("de"), v), QStringLiteral("1 / 2 genutzt"));

    QCOMPARE(VoucherLabels::durationLabel(QStringLiteral("en"), v), std::nullopt);
    v.timeLimitMinutes = 0;
    // Zero minutes gives no label here, while formatMinutes alone would turn it into "0 days".
    QCOMPARE(VoucherLabels::durationLabel(QStringLiteral("en"), v), std::nullopt);
    v.timeLimitMinutes = 120;
    QCOMPARE(VoucherLabels::durationLabel(QStringLiteral("de"), v), QStringLiteral("2 Stunden"));
}

void TestVoucherTexts::presetSummary_data() {
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<int>("guests");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QString>("de");
    // Guests and count appear when they are above 1, so the row with one of each shows just the
    // duration. The preset's name is not part of the summary.
    QTest::newRow("all parts") << qint64(120) << 2 << 5 << "2 hours · 2 guests · ×5"
                               << "2 Stunden · 2 Gäste · ×5";
    QTest::newRow("day only") << qint64(1440) << 1 << 1 << "1 day"
                              << "1 Tag";
    QTest::newRow("count only") << qint64(30) << 1 << 3 << "30 min · ×3"
                                << "30 Min. · ×3";
}

void TestVoucherTexts::presetSummary() {
    QFETCH(qint64, minutes);
    QFETCH(int, guests);
    QFETCH(int, count);
    const VoucherPreset preset{QStringLiteral("P"), minutes, guests, count};
    QTEST(VoucherPresetLabels::summary(QStringLiteral("en"), preset), "en");
    QTEST(VoucherPresetLabels::summary(QStringLiteral("de"), preset), "de");
}

void TestVoucherTexts::equalityAndText() {
    Voucher a = voucher(QStringLiteral("1234567890"), QStringLiteral("A"));
    Voucher b = voucher(QStringLiteral("1234567890"), QStringLiteral("B"));
    b.expired = true;
    // The name and the expired flag differ here and do not count.
    QVERIFY(a == b); // same id and code
    b.code = QStringLiteral("1234567891");
    QVERIFY(a != b);
    QCOMPARE(a.toString(), QStringLiteral("Voucher(12345-67890)"));
}

QTEST_GUILESS_MAIN(TestVoucherTexts)
#include "test_voucher_texts.moc"
