/*
 * Checks VoucherList against plain Voucher values: what goes in must come out unchanged, look-ups
 * by id must stay right while the list changes, and copies must not disturb each other. The round
 * trip runs once for each data row and compares the list with the QList<Voucher> it was built
 * from. The other two tests edit a list step by step, so each expected position depends on the
 * edits before it. The helpers at the top build short vouchers and compare results field by field.
 */
#include "models/voucher_list.h"

#include <QTest>

#include <limits>

namespace {

// Sets only the id and code; the other fields keep Voucher's defaults, so a test row assigns just
// the fields it is about.
Voucher voucher(const QString &id, const QString &code) {
    Voucher v;
    v.id = id;
    v.code = code;
    return v;
}

QStringList idsOf(const VoucherList &list) {
    QStringList ids;
    for (const Voucher v : list)
        ids << v.id;
    return ids;
}

/** Every field, not only the identity that Voucher's == compares. */
void compareFields(const Voucher &got, const Voucher &want) {
    // A failing QCOMPARE returns from this helper alone, not from the test that called it, so the
    // caller's loop goes on to the next voucher.
    QCOMPARE(got.id, want.id);
    QCOMPARE(got.code, want.code);
    QCOMPARE(got.name.has_value(), want.name.has_value());
    if (want.name) {
        QCOMPARE(*got.name, *want.name);
        // QString's == treats a null and an empty text as equal, so the null state needs a
        // comparison of its own.
        QCOMPARE(got.name->isNull(), want.name->isNull());
    }
    QCOMPARE(got.timeLimitMinutes, want.timeLimitMinutes);
    QCOMPARE(got.authorizedGuestLimit, want.authorizedGuestLimit);
    QCOMPARE(got.authorizedGuestCount, want.authorizedGuestCount);
    QCOMPARE(got.expired, want.expired);
    for (const auto &[g, w] : {std::pair(got.expiresAt, want.expiresAt), std::pair(got.createdAt, want.createdAt)}) {
        // Must come before the dereferences below: it returns on a mismatch, so g holds a value
        // whenever w does.
        QCOMPARE(g.has_value(), w.has_value());
        if (w) {
            QCOMPARE(g->isValid(), w->isValid());
            // An invalid date has no meaningful instant. Valid ones are compared as milliseconds
            // since the epoch, which ignores whether they are kept as local time or UTC.
            if (w->isValid())
                QCOMPARE(g->toMSecsSinceEpoch(), w->toMSecsSinceEpoch());
        }
    }
}

} // namespace

// QTest::addColumn and QFETCH need the list type known to the meta-type system, and the macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Voucher>)

class TestVoucherList : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    /** What goes in comes out, field by field, however unusual the values. */
    void keepsEveryField_data() {
        // The column name must match the variable name in QFETCH, which looks the column up by it.
        QTest::addColumn<QList<Voucher>>("vouchers");
        Voucher full = voucher(QStringLiteral("8c3f6a1e-51a2-4d3e-9b7f-0e1d2c3b4a59"), QStringLiteral("4817250936"));
        full.name = QStringLiteral("Day pass");
        full.timeLimitMinutes = 1440;
        full.authorizedGuestLimit = 2;
        full.authorizedGuestCount = 1;
        full.expiresAt = QDateTime(QDate(2026, 3, 14), QTime(12, 0, 0, 250), Qt::UTC);
        full.createdAt = QDateTime(QDate(2026, 3, 13), QTime(9, 30), Qt::UTC);
        QTest::newRow("a usual voucher") << QList<Voucher>{full};

        Voucher bare = voucher({}, {});
        QTest::newRow("nothing but empty texts") << QList<Voucher>{bare};

        // A surrogate without its partner is not valid UTF-16, so a detour through UTF-8 would
        // replace it and the code would come back changed.
        Voucher wide = voucher(QStringLiteral("Zimmer-\u2615-\U0001F600"), QString(QChar(0xD800)) + QStringLiteral("12"));
        wide.name = QStringLiteral("Caf\u00e9 \u00fcber \u65e5\u672c");
        // Both texts fit Latin-1, U+00FF being its last character.
        Voucher latin = voucher(QStringLiteral("caf\u00e9"), QStringLiteral("\u00ff1"));
        QTest::newRow("texts beyond one byte, a lone surrogate, Latin-1 beside them")
            << QList<Voucher>{latin, wide, latin};

        Voucher empty = voucher(QStringLiteral("e"), QStringLiteral("1"));
        empty.name = QString(QLatin1String(""));
        Voucher null = voucher(QStringLiteral("n"), QStringLiteral("2"));
        // Assigning a null QString still gives the optional a value, so this differs from a
        // voucher without a name.
        null.name = QString();
        Voucher same = voucher(QStringLiteral("s"), QStringLiteral("3"));
        same.name = QStringLiteral("Day pass");
        QTest::newRow("an empty, a null and a shared name") << QList<Voucher>{full, empty, null, same, empty, null};

        Voucher big = voucher(QStringLiteral("b"), QStringLiteral("4"));
        big.timeLimitMinutes = std::numeric_limits<qint64>::max();
        big.authorizedGuestLimit = std::numeric_limits<qint64>::min();
        // The cast comes before the addition; in 32 bits, 2147483647 + 1 would overflow. The
        // result, 2147483648, is the first value too large for qint32.
        big.authorizedGuestCount = qint64(std::numeric_limits<qint32>::max()) + 1;
        Voucher edge = voucher(QStringLiteral("c"), QStringLiteral("5"));
        edge.timeLimitMinutes = std::numeric_limits<qint32>::max();
        edge.authorizedGuestLimit = std::numeric_limits<qint32>::min();
        edge.authorizedGuestCount = 0;
        QTest::newRow("numbers beyond 32 bits and at their edges") << QList<Voucher>{big, edge, big};

        Voucher dates = voucher(QStringLiteral("d"), QStringLiteral("6"));
        dates.expired = true;
        dates.expiresAt = QDateTime();
        dates.createdAt = QDateTime(QDate(2026, 7, 1), QTime(23, 59, 59, 999), Qt::LocalTime);
        Voucher old = voucher(QStringLiteral("o"), QStringLiteral("7"));
        // Lies before 1970, so its epoch value is negative: -2177452800 seconds, which is below
        // the qint32 range even before counting in milliseconds.
        old.createdAt = QDateTime(QDate(1901, 1, 1), QTime(0, 0), Qt::UTC);
        QTest::newRow("an invalid date, a local one, an early one") << QList<Voucher>{dates, old};
    }

    void keepsEveryField() {
        QFETCH(QList<Voucher>, vouchers);
        const VoucherList list(vouchers);
        QCOMPARE(list.size(), vouchers.size());
        for (qsizetype i = 0; i < vouchers.size(); ++i) {
            compareFields(list.at(i), vouchers.at(i));
            QCOMPARE(list.idAt(i), vouchers.at(i).id);
            QCOMPARE(list.codeAt(i), vouchers.at(i).code);
            QVERIFY(list.hasId(i, vouchers.at(i).id));
            // QList::indexOf gives the first equal voucher, so rows with repeats expect the
            // earlier position: in {latin, wide, latin} the look-up for position 2 answers 0.
            QCOMPARE(list.indexOfId(vouchers.at(i).id), vouchers.indexOf(vouchers.at(i)));
        }
        const QList<Voucher> back = list.toList();
        for (qsizetype i = 0; i < vouchers.size(); ++i)
            compareFields(back.at(i), vouchers.at(i));
    }

    /** The look-up by id follows appends, reorders and removals, with one- and two-byte ids alike. */
    void findsByIdThroughChanges() {
        VoucherList list;
        for (int i = 0; i < 40; ++i)
            list.append(voucher(i % 2 ? QStringLiteral("v%1").arg(i) : QStringLiteral("\u2615%1").arg(i),
                                QString::number(1000 + i)));
        QCOMPARE(list.indexOfId(QStringLiteral("v7")), 7);
        QCOMPARE(list.indexOfId(QStringLiteral("\u26158")), 8);
        QCOMPARE(list.indexOfId(QStringLiteral("v8")), -1);
        QCOMPARE(list.indexOfId(QString()), -1);
        // Appended after the index was made, and past the size at which it grows.
        for (int i = 40; i < 100; ++i)
            list << voucher(QStringLiteral("v%1").arg(i), QString::number(1000 + i));
        // The id is already at position 8, so nothing is added and the next new voucher lands at
        // 100.
        QVERIFY(!list.appendIfNew(voucher(QStringLiteral("\u26158"), QStringLiteral("twice"))));
        QVERIFY(list.appendIfNew(voucher(QStringLiteral("\u26158x"), QStringLiteral("new"))));
        QCOMPARE(list.indexOfId(QStringLiteral("\u26158x")), 100);
        list.removeIf([](const Voucher &v) { return v.id == QStringLiteral("\u26158x"); });
        // Takes position 100, freed by the removal, and brings the size to 101 with "v7" at both 7
        // and 100.
        list << voucher(QStringLiteral("v7"), QStringLiteral("again"));
        QCOMPARE(list.indexOfId(QStringLiteral("v99")), 99);
        QCOMPARE(list.indexOfId(QStringLiteral("v7")), 7); // the first of a repeated id

        std::vector<int> reversed;
        for (int i = int(list.size()) - 1; i >= 0; --i)
            reversed.push_back(i);
        // The order runs from 100 down to 0: the voucher at 100 moves to the front, "v99" to 1 and
        // the older "v7" from 7 to 93. The look-up must now find the newer "v7" first.
        list.permute(reversed);
        QCOMPARE(list.first().code, QStringLiteral("again"));
        QCOMPARE(list.indexOfId(QStringLiteral("v99")), 1);
        QCOMPARE(list.indexOfId(QStringLiteral("v7")), 0);

        // Both vouchers with this id go, from positions 0 and 93, leaving 101 - 2 = 99 and moving
        // "v99" to the front.
        QCOMPARE(list.removeIf([](const Voucher &v) { return v.id == QLatin1String("v7"); }), 2);
        QCOMPARE(list.indexOfId(QStringLiteral("v7")), -1);
        QCOMPARE(list.indexOfId(QStringLiteral("v99")), 0);
        QCOMPARE(list.size(), 99);
        list.truncate(3);
        QCOMPARE(idsOf(list), (QStringList{"v99", "v98", "v97"}));
        // "v96" stood at position 3, the first one cut off, so the look-up must not answer from
        // before the truncation.
        QCOMPARE(list.indexOfId(QStringLiteral("v96")), -1);
    }

    /** Copies share the data until one changes; the others keep what they had. */
    void copiesAreIndependent() {
        const VoucherList original{voucher(QStringLiteral("a"), QStringLiteral("1")),
                                   voucher(QStringLiteral("b"), QStringLiteral("2"))};
        VoucherList copy = original;
        QVERIFY(copy.isSharedWith(original));
        QVERIFY(copy == original);
        copy << voucher(QStringLiteral("c"), QStringLiteral("3"));
        QVERIFY(!copy.isSharedWith(original));
        QCOMPARE(idsOf(original), (QStringList{"a", "b"}));
        QCOMPARE(idsOf(copy), (QStringList{"a", "b", "c"}));
        QVERIFY(copy != original);
        copy.removeIf([](const Voucher &v) { return v.id == QLatin1String("c"); });
        QVERIFY(copy == original); // equal by identity, though not shared
        // Compares the id at a position here with the id at a position in the other list: "a"
        // against "b", then "b" against "b".
        QVERIFY(!copy.sameId(0, original, 1));
        QVERIFY(copy.sameId(1, original, 1));
        QCOMPARE(original.mid(1).size(), 1);
        // A start beyond the end gives an empty list, and value() beyond the end gives a voucher
        // with an empty id.
        QCOMPARE(original.mid(5).size(), 0);
        QCOMPARE(original.value(7).id, QString());
        copy.clear();
        QVERIFY(copy.isEmpty());
        QCOMPARE(original.size(), 2);
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestVoucherList)
#include "test_voucher_list.moc"
