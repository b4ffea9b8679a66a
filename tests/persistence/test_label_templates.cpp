/*
 * Checks how label templates are stored as one JSON text under a single key and read back. Reading
 * has two levels of strictness: a damaged entry makes the whole list fail with one fixed message,
 * while odd values inside a layout object are replaced by defaults, clamped or cut. The tests seed
 * or inspect the in-memory store directly to pin the exact text, and load through
 * LabelTemplateStore or VoucherLabelLayout::fromJson. A last test checks the page size derived
 * from a label size.
 */
#include "recording_store.h"

#include "state/label_template_store.h"

#include <QTest>

using Values = QHash<QString, QString>;
// Lets the layout be used as a test data column and fetched with QFETCH.
Q_DECLARE_METATYPE(VoucherLabelLayout)

namespace {

const QString templatesKey = QStringLiteral("voucher_label_templates_v1");

// The arguments are raw JSON, so a string has to bring its own quotes: R"("A")" gives a name, "7"
// gives a number in its place. The four-argument arg() fills all places in one pass, so a percent
// sign in an inserted value would not be replaced again.
QString entry(const char *name, const char *width, const char *height, const char *layout) {
    return QStringLiteral(R"({"name":%1,"width":%2,"height":%3,"layout":%4})")
        .arg(QLatin1String(name), QLatin1String(width), QLatin1String(height), QLatin1String(layout));
}

// Starts from the default layout, so a row names only the fields it expects to differ and the
// comparison still covers the rest.
VoucherLabelLayout layoutWith(const std::function<void(VoucherLabelLayout &)> &change) {
    VoucherLabelLayout layout;
    change(layout);
    return layout;
}

} // namespace

class TestLabelTemplates : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A missing key means no templates yet. This differs from a stored empty text, which counts as
    // damaged further down.
    void nothingStoredLoadsEmpty() {
        LabelTemplateStore store(std::make_shared<InMemoryKeyValueStore>());
        QVERIFY(awaitTask(store.load()).isEmpty());
    }

    void saveAndLoad() {
        auto kv = std::make_shared<InMemoryKeyValueStore>();
        LabelTemplateStore store(kv);
        // The spaces around the name are deliberate: they must survive saving and loading.
        LabelTemplate front{QStringLiteral(" Front desk "), 89, 36, {}};
        front.layout.heading = QStringLiteral("Welcome");
        front.layout.qrPosition = QStringLiteral("top");
        front.layout.showName = false;
        const LabelTemplate small{QStringLiteral("Small"), 54.5, 25, {}};
        awaitTask(store.save({front, small}));
        // Pins key order and number form for the first entry, for example 89 written as 89.0. The
        // expected text ends in a comma because the second entry follows.
        QVERIFY(
            kv->values.value(templatesKey)
                .startsWith(QStringLiteral(
                    R"([{"name":" Front desk ","width":89.0,"height":36.0,"layout":{"heading":"Welcome","footer":"",)"
                    R"("qrPosition":"top","fontScale":1.0,"qrScale":1.0,"marginMm":2.5,"centerText":false,"showWifi":true,)"
                    R"("showName":false,"showDuration":true,"showQr":true}},)")));
        // A new store over the same storage has to rebuild both templates from the saved text.
        QCOMPARE(awaitTask(LabelTemplateStore(kv).load()), (QList<LabelTemplate>{front, small}));

        // Saving an empty list writes "[]" rather than removing the key.
        awaitTask(store.save({}));
        QCOMPARE(kv->values.value(templatesKey), QStringLiteral("[]"));

        kv->refuseWrites = true;
        // A refused write fails the save and leaves the previous "[]" untouched.
        QVERIFY(!failureOf(store.save({front})).isEmpty());
        QCOMPARE(kv->values.value(templatesKey), QStringLiteral("[]"));
    }

    void damagedListFailsWhole_data() {
        QTest::addColumn<QString>("stored");
        const QString good = entry(R"("Good")", "89", "36", "{}");
        // The valid entry in front shows that one bad entry rejects the whole list; the good one
        // is not returned on its own.
        QTest::newRow("width 20") << "[" + good + "," + entry(R"("A")", "20", "36", "{}") + "]";
        QTest::newRow("height 101") << "[" + entry(R"("A")", "89", "101", "{}") + "]";
        // A number given as text is not converted, unlike a bad value inside the layout, which
        // would just fall back.
        QTest::newRow("width as text") << "[" + entry(R"("A")", R"("89")", "36", "{}") + "]";
        QTest::newRow("blank name") << "[" + entry(R"("   ")", "89", "36", "{}") + "]";
        QTest::newRow("name not a string") << "[" + entry("7", "89", "36", "{}") + "]";
        QTest::newRow("layout not an object") << "[" + entry(R"("A")", "89", "36", "[]") + "]";
        QTest::newRow("layout missing") << R"([{"name":"A","width":89,"height":36}])";
        QTest::newRow("element not an object") << "[" + good + ",1]";
        QTest::newRow("not an array") << good;
        QTest::newRow("not JSON") << "[{";
        // The key exists but holds nothing, so this is damage and not an empty list.
        QTest::newRow("empty text") << "";
    }

    void damagedListFailsWhole() {
        QFETCH(QString, stored);
        LabelTemplateStore store(std::make_shared<InMemoryKeyValueStore>(Values{{templatesKey, stored}}));
        // Each kind of damage, from broken JSON to a size out of range, gives the same text, so
        // callers need not tell them apart.
        QCOMPARE(failureOf(store.load()), QStringLiteral("Invalid label template"));
    }

    // Nothing here may fail: each row expects a usable layout. In the last row 99 letters and a
    // two-unit character make 101 units; a plain cut at 100 would keep half of that character, so
    // 99 remain.
    void layoutReadsLeniently_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<VoucherLabelLayout>("expected");
        const QString longText(150, QLatin1Char('x'));
        QTest::newRow("not an object") << "[1]" << VoucherLabelLayout{};
        QTest::newRow("empty") << "{}" << VoucherLabelLayout{};
        QTest::newRow("unknown position, wrong types")
            << R"({"qrPosition":"middle","fontScale":"1.2","heading":5,"centerText":"true","showQr":0,"showWifi":null})"
            << VoucherLabelLayout{};
        QTest::newRow("clamped numbers")
            << R"({"fontScale":3,"qrScale":0.1,"marginMm":-2})" << layoutWith([](auto &l) {
                   // 3 is lowered to the upper limit 1.5, while 0.1 and -2 are raised to the lower
                   // limits 0.6 and 1.0.
                   l.fontScale = 1.5;
                   l.qrScale = 0.6;
                   l.marginMm = 1.0;
               });
        QTest::newRow("booleans")
            << R"({"centerText":true,"showWifi":false,"showName":false,"showDuration":false,"showQr":false})"
            << layoutWith([](auto &l) {
                   l.centerText = true;
                   l.showWifi = l.showName = l.showDuration = l.showQr = false;
               });
        QTest::newRow("long texts cut")
            << QStringLiteral(R"({"heading":"%1","footer":"%1","qrPosition":"right"})").arg(longText)
            << layoutWith([&](auto &l) {
                   // The single arg() call fills both places marked %1, so heading and footer each
                   // go from 150 to 100 characters.
                   l.heading = l.footer = longText.left(100);
                   l.qrPosition = QStringLiteral("right");
               });
        // A cut that would split a surrogate pair drops the whole character.
        QTest::newRow("cut before a split character")
            << QStringLiteral(R"({"footer":"%1😀"})").arg(QString(99, QLatin1Char('y')))
            << layoutWith([](auto &l) { l.footer = QString(99, QLatin1Char('y')); });
    }

    void layoutReadsLeniently() {
        QFETCH(QString, json);
        QFETCH(VoucherLabelLayout, expected);
        // The fetched variable is also called json, but a name before :: is looked up only among
        // namespaces and types, so this still calls the parser.
        const auto parsed = json::parse(json);
        QVERIFY(parsed);
        QVERIFY(VoucherLabelLayout::fromJson(*parsed) == expected);
    }

    // The values lie within the accepted ranges, so clamping changes nothing and the layout must
    // come back equal.
    void layoutRoundTrip() {
        VoucherLabelLayout layout;
        layout.heading = QStringLiteral("Hi");
        layout.fontScale = 0.85;
        layout.marginMm = 4;
        layout.centerText = true;
        layout.showDuration = false;
        QVERIFY(VoucherLabelLayout::fromJson(layout.toJson()) == layout);
    }

    void pageFormatIsTheLabelSize() {
        const QPageLayout page = VoucherLabelSize{89, 36}.pageFormat();
        const QRectF mm = page.fullRect(QPageLayout::Millimeter);
        QCOMPARE(mm.size(), QSizeF(89, 36));
        const QRectF points = page.fullRect(QPageLayout::Point);
        // 89 mm are about 252.3 points and 36 mm about 102.0. The half point of tolerance allows
        // for a page size held in whole points.
        QVERIFY(qAbs(points.width() - 89 * 72 / 25.4) < 0.5);
        QVERIFY(qAbs(points.height() - 36 * 72 / 25.4) < 0.5);
        // The page itself has no margins; the label's own margin is a field of the layout.
        QCOMPARE(page.margins(), QMarginsF());
    }
};

QTEST_GUILESS_MAIN(TestLabelTemplates)
#include "test_label_templates.moc"
