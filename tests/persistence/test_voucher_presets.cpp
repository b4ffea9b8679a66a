/*
 * Checks how voucher presets travel between stored JSON text, the list used in memory and a create
 * request, and how lists of validity times are cleaned. The data-driven slots feed one input per
 * row through a function and compare the result, with describe flattening a preset list into one
 * string so that a single comparison covers label, minutes, guests and count. The print mark is
 * not part of that string and has slots of its own. The slots share no state, so their order does
 * not matter.
 */
#include "recording_store.h"

#include "models/voucher_preset.h"

#include <QTest>

using Presets = QList<VoucherPreset>;
using IntList = QList<int>;
using Minutes = QList<qint64>;

namespace {

/** Readable form for failure messages and comparisons: "label/minutes/guests/count; ...", or "<absent>". */
QString describe(const std::optional<Presets> &presets) {
    // No list and an empty list give different text, "<absent>" and "", so a decoder that returned
    // an empty list for "[]" would fail its row.
    if (!presets)
        return QStringLiteral("<absent>");
    QStringList parts;
    for (const VoucherPreset &p : *presets)
        parts.append(QStringLiteral("%1/%2/%3/%4").arg(p.label).arg(p.minutes).arg(p.guests).arg(p.count));
    return parts.join(QStringLiteral("; "));
}

} // namespace

class TestVoucherPresets : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void decode_data() {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("expected");
        const auto text = [](const char *t) { return std::optional<QString>(QString::fromUtf8(t)); };

        QTest::newRow("absent") << std::optional<QString>() << "<absent>";
        QTest::newRow("blank") << text("  \n") << "<absent>";
        QTest::newRow("not JSON") << text("[{") << "<absent>";
        QTest::newRow("object") << text(R"({"label":"Day pass","minutes":1440})") << "<absent>";
        // " Day pass " loses its spaces and the text "1440" is read as a number. "day PASS" then
        // equals the first label apart from case, so it is dropped although its minutes differ.
        QTest::newRow("trimmed, text minutes, case-insensitive repeat dropped")
            << text(R"([{"label":" Day pass ","minutes":"1440"},{"label":"day PASS","minutes":60}])")
            << "Day pass/1440/1/1";
        // Guests are held to 1..9999 and count to 1..100: 0 becomes 1, 500 becomes 100 and 20000
        // becomes 9999. The preset itself survives.
        QTest::newRow("guests and count limited")
            << text(
                   R"([{"label":"A","minutes":60,"guests":0,"count":500},{"label":"B","minutes":60,"guests":20000,"count":0}])")
            << "A/60/1/100; B/60/9999/1";
        QTest::newRow("unreadable guests and count default to 1")
            << text(R"([{"label":"A","minutes":60,"guests":"many","count":2.5}])") << "A/60/1/1";
        // Minutes must be a whole number from 1 to 1000000 and the label must not be empty. An
        // element that breaks this is dropped by itself, without spoiling the rest; E sits exactly
        // on the upper bound.
        QTest::newRow("invalid elements dropped")
            << text(
                   R"([{"label":"A","minutes":0},{"label":"","minutes":60},{"minutes":60},{"label":"B","minutes":1000001},)"
                   R"({"label":"C","minutes":60.5},{"label":"D","minutes":"1h"},7,{"label":"E","minutes":1000000}])")
            << "E/1000000/1/1";
        // A list that loses all its elements counts as absent, not as empty.
        QTest::newRow("nothing usable")
            << text(R"([{"label":"A","minutes":0},{"label":"  ","minutes":5}])") << "<absent>";
        QTest::newRow("empty array") << text("[]") << "<absent>";
    }

    void decode() {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, expected);
        QCOMPARE(describe(decodeVoucherPresets(stored)), expected);
    }

    void normalizeKeepsFirstSix() {
        Presets eight;
        for (int i = 1; i <= 8; ++i)
            eight.append({QStringLiteral("P%1").arg(i), i, 0, 1000}); // guests and count are kept as they are
        // The labels P1 to P8 differ, so no repeat is dropped and only the limit of six shortens
        // the list.
        const Presets kept = normalizeVoucherPresets(eight);
        QCOMPARE(kept, eight.mid(0, 6));
    }

    void encodeRoundTrip() {
        const Presets presets{{QStringLiteral("Day pass"), 1440, 1, 1},
                              {QStringLiteral("Konferenz · 5"), 1440, 5, 2}};
        const QString text = encodeVoucherPresets(presets);
        // The exact text also fixes the member order. A QJsonObject would write its keys
        // alphabetically, with "count" first.
        QCOMPARE(text, QStringLiteral(R"([{"label":"Day pass","minutes":1440,"guests":1,"count":1},)"
                                      R"({"label":"Konferenz · 5","minutes":1440,"guests":5,"count":2}])"));
        QCOMPARE(describe(decodeVoucherPresets(text)), describe(presets));
    }

    /**
     * "Print after creating" is an optional member: written only when set, so an unmarked list is
     * stored exactly as before, and read as set only when it is the boolean true.
     */
    void printAfterCreate_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("marked");
        QTest::newRow("older format") << R"([{"label":"A","minutes":60,"guests":1,"count":1}])" << false;
        QTest::newRow("marked") << R"([{"label":"A","minutes":60,"guests":1,"count":1,"printAfterCreate":true}])"
                                << true;
        QTest::newRow("text is not a mark") << R"([{"label":"A","minutes":60,"printAfterCreate":"true"}])" << false;
    }
    void printAfterCreate() {
        QFETCH(QString, stored);
        QFETCH(bool, marked);
        const auto presets = decodeVoucherPresets(stored);
        // Leaves the slot when nothing was decoded, so that first() below is not called on a
        // missing list.
        QVERIFY(presets);
        QCOMPARE(presets->first().printAfterCreate, marked);
        const QString written = encodeVoucherPresets(*presets);
        QCOMPARE(written.contains(QLatin1String("printAfterCreate")), marked);
        QCOMPARE(decodeVoucherPresets(written), presets);
    }

    void validityPresets_data() {
        QTest::addColumn<Minutes>("input");
        QTest::addColumn<IntList>("expected");
        // 0 and 2000000 are out of range and the second 30 is a repeat; the rest is sorted.
        QTest::newRow("range, repeats, order")
            << Minutes{90, 30, 30, 0, 1440, 2000000} << IntList{30, 90, 1440};
        // Sorting has to come before the cut to eight: cutting nine values first would lose 100
        // instead of 900.
        QTest::newRow("eight smallest") << Minutes{900, 800, 700, 600, 500, 400, 300, 200, 100}
                                        << IntList{100, 200, 300, 400, 500, 600, 700, 800};
        QTest::newRow("bounds") << Minutes{1000000, 1, -1, 1000001} << IntList{1, 1000000};
    }

    void validityPresets() {
        QFETCH(Minutes, input);
        QFETCH(IntList, expected);
        QCOMPARE(normalizeValidityPresets(input), expected);
    }

    void defaultsInBothLanguages() {
        // The language changes only the labels. A day is 24 × 60 = 1440 minutes and a week 7 ×
        // 1440 = 10080.
        QCOMPARE(describe(defaultVoucherPresets(QStringLiteral("en"))),
                 QStringLiteral(
                     "1-hour guest/60/1/1; Day pass/1440/1/1; Week pass/10080/1/1; Conference · 5/1440/5/1"));
        QCOMPARE(
            describe(defaultVoucherPresets(QStringLiteral("de"))),
            QStringLiteral(
                "1-Stunden-Gast/60/1/1; Tagespass/1440/1/1; Wochenpass/10080/1/1; Konferenz · 5/1440/5/1"));
    }

    void requestAndText() {
        // Guests (5) and count (3) differ, so swapping them in the request would be noticed.
        const VoucherPreset preset{QStringLiteral("Conference"), 1440, 5, 3};
        const CreateVoucherRequest request = preset.toRequest();
        QCOMPARE(request.name, QStringLiteral("Conference"));
        QCOMPARE(request.count, 3);
        QCOMPARE(request.timeLimitMinutes, qint64(1440));
        QCOMPARE(request.authorizedGuestLimit, 5);
        QVERIFY(!request.dataUsageLimitMBytes && !request.rxRateLimitKbps && !request.txRateLimitKbps);
        QCOMPARE(preset.toString(), QStringLiteral("VoucherPreset(Conference, 1440 min)"));
    }
};

QTEST_GUILESS_MAIN(TestVoucherPresets)
#include "test_voucher_presets.moc"
