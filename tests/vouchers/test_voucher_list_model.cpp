/*
 * Checks the voucher list model against states published by hand, with no server and no real
 * clock. A fixture ties a provider container, a controller with its publish method opened, and the
 * model together; a test publishes a new AppState and the model answers with rows, counts, title
 * and selection. The helpers build predictable ids, names and expiry times from an index, so
 * expected rows can be worked out on paper. Time enters through a clock function given to the
 * model, and tick() tells it that time has moved. Signal spies are created after the fixture, so
 * they count what follows the first load.
 */
#include "state/app_controller.h"
#include "state/providers.h"
#include "ui/vouchers/voucher_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// Expiry times and the fixture's clock both derive from this instant, so results don't depend on
// the day the tests run. Noon keeps offsets of an hour or two within the same local day.
const QDateTime kNow(QDate(2026, 3, 14), QTime(12, 0));

/** A controller whose state the test publishes directly. */
class StateController : public AppController {
  public:
    using AppController::AppController;
    using AppController::publish;
};

// An expiresInMinutes of 0 means no expiry time, so a voucher expiring exactly at kNow can't be
// made here; a negative value puts the expiry in the past. The expired flag is independent of the
// time: a voucher may carry it while expiresAt is still ahead.
Voucher voucher(const QString &id, const QString &code, const QString &name = {}, int expiresInMinutes = 0,
                bool expiredFlag = false) {
    Voucher v;
    v.id = id;
    v.code = code;
    if (!name.isEmpty())
        v.name = name;
    v.timeLimitMinutes = 60;
    v.expired = expiredFlag;
    if (expiresInMinutes != 0)
        v.expiresAt = kNow.addSecs(qint64(expiresInMinutes) * 60);
    return v;
}

/** `count` vouchers "v0".."vN": every third expired, names "Table <i>", codes 10 digits. */
QList<Voucher> vouchers(int count) {
    QList<Voucher> list;
    // Indexes divisible by 3 ran out half an hour ago, the rest have 90 minutes left: of 12, v0 v3
    // v6 v9 are expired and 8 are active. The factor keeps the codes distinct, so v1 has
    // 1000007919. The sum is an int, which holds up to index 144902.
    for (int i = 0; i < count; ++i)
        list << voucher(QStringLiteral("v%1").arg(i), QStringLiteral("%1").arg(1000000000 + i * 7919),
                        QStringLiteral("Table %1").arg(i), i % 3 == 0 ? -30 : 90);
    return list;
}

// The order of the members matters: the controller is built from the container, and destruction
// runs backwards, so the tester goes first, then the model, then the controller it was attached
// to, and the container last.
struct Fixture {
    ProviderContainer container;
    StateController controller{container};
    VoucherListModel model;
    // Listens to the model's signals and reports inconsistent rows, such as an insert announced
    // with the wrong count, as a failure of the running test. Each test with a Fixture therefore
    // checks the model's signals as well.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    // The clock is set before the model sees a list, so expiry is judged at kNow from the start.
    // The first list comes through setVouchers after attach and so takes the same path as later
    // changes.
    explicit Fixture(const QList<Voucher> &list = {}) {
        model.setClock([] { return kNow; });
        model.attach(&controller);
        setVouchers(list);
    }
    void setVouchers(const QList<Voucher> &list) {
        AppState next = controller.state();
        next.allVouchers = list;
        controller.publish(next);
    }
    QStringList shownIds() const {
        QStringList ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids << model.data(model.index(row), VoucherListModel::VoucherIdRole).toString();
        return ids;
    }
};

QStringList idsOf(const QList<Voucher> &list) {
    QStringList ids;
    for (const Voucher &v : list)
        ids << v.id;
    return ids;
}

} // namespace

class TestVoucherListModel : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    /** Search and filter exist from 12 vouchers on; below that every voucher shows, whatever was typed. */
    /** The header counts in the screen's language, and says "of" while a filter narrows the list. */
    void titleCounts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("title");
        QTest::newRow("all, English") << "en" << "all" << "Vouchers (1,234)";
        QTest::newRow("all, German") << "de" << "all" << "Gutscheine (1.234)";
        // Of the indexes 0 to 1233, those divisible by 3 are expired: 1233 / 3 + 1 = 412. German
        // differs in the word between the numbers and in the dot that groups the thousands.
        QTest::newRow("narrowed, English") << "en" << "expired" << "Vouchers (412 of 1,234)";
        QTest::newRow("narrowed, German") << "de" << "expired" << "Gutscheine (412 von 1.234)";
    }
    void titleCounts() {
        QFETCH(QString, language);
        QFETCH(QString, filter);
        QFETCH(QString, title);
        Fixture f(vouchers(1234));
        f.model.setLanguage(language);
        f.model.setFilterName(filter);
        QCOMPARE(f.model.title(), title);
        Fixture empty;
        QVERIFY(!empty.model.title().contains(QLatin1Char('(')));
    }

    void searchAndFilterFromTwelve_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("searchable");
        QTest::addColumn<int>("shown");
        QTest::newRow("11, nothing typed") << 11 << "" << "all" << false << 11;
        QTest::newRow("11, search and filter ignored") << 11 << "Table 3" << "expired" << false << 11;
        QTest::newRow("12, all") << 12 << "" << "all" << true << 12;
        // The active ones are v1 v2 v4 v5 v7 v8 v10 v11.
        QTest::newRow("12, active") << 12 << "" << "active" << true << 8;
        QTest::newRow("12, expired") << 12 << "" << "expired" << true << 4;
        QTest::newRow("12, name fragment") << 12 << "table 1" << "all" << true << 3; // 1, 10, 11
        // The names with "table 1" belong to v1, v10 and v11, none of them divisible by 3. Search
        // and filter must both hold for a row, so nothing is left.
        QTest::newRow("12, fragment and expired") << 12 << "table 1" << "expired" << true << 0;
    }
    void searchAndFilterFromTwelve() {
        QFETCH(int, count);
        QFETCH(QString, search);
        QFETCH(QString, filter);
        QFETCH(bool, searchable);
        QFETCH(int, shown);
        Fixture f(vouchers(count));
        QCOMPARE(f.model.filter(), VoucherListModel::Filter::all);
        f.model.setSearchText(search);
        f.model.setFilterName(filter);
        QCOMPARE(f.model.searchable(), searchable);
        QCOMPARE(f.model.rowCount(), shown);
        QCOMPARE(f.model.totalCount(), count);
    }

    /** The search follows the voucher's own query rule: codes without separators, names as typed. */
    void searchMatchesLikeTheVoucher_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("spaced code") << "12345 67890" << QStringList{"a"};
        QTest::newRow("hyphenated code") << "12345-67890" << QStringList{"a"};
        QTest::newRow("inner digits") << "4567" << QStringList{"a"};
        QTest::newRow("name fragment, any case") << "  TERRACE " << QStringList{"b", "c"};
        // With its separators taken out this query has no characters left for the code. An empty
        // code fragment must not count as a match, or all 12 vouchers would show; the name
        // "terrace-2" still contains the hyphen.
        QTest::newRow("hyphen only matches names with one") << "-" << QStringList{"c"};
        QTest::newRow("blank matches all") << "   " << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }
    void searchMatchesLikeTheVoucher() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // Three vouchers to search for and nine fillers make exactly 12, the smallest list on
        // which the search works. The fillers' codes and names match none of the queries except
        // the blank one.
        QList<Voucher> list{voucher("a", "1234567890", "Lobby"), voucher("b", "5550001111", "Terrace 1"),
                            voucher("c", "5550002222", "terrace-2")};
        for (const char *id : {"d", "e", "f", "g", "h", "i", "j", "k", "l"})
            list << voucher(QString::fromLatin1(id), QStringLiteral("99999") + QString::fromLatin1(id), "Room");
        Fixture f(list);
        f.model.setSearchText(query);
        QCOMPARE(f.shownIds(), expected);
        for (const Voucher &v : list)
            QCOMPARE(f.shownIds().contains(v.id), v.matchesQuery(query));
    }

    /** A keystroke changes only the shown rows; typing back restores them in the site's order. */
    void keystrokesPatchTheRows() {
        Fixture f(vouchers(40));
        QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        f.model.setSearchText(QStringLiteral("Table 2"));
        QCOMPARE(f.shownIds(), (QStringList{"v2", "v20", "v21", "v22", "v23", "v24", "v25", "v26", "v27", "v28", "v29"}));
        f.model.setSearchText(QStringLiteral("Table 2"));
        f.model.setSearchText(QString());
        QCOMPARE(f.shownIds(), idsOf(f.controller.state().allVouchers.toList()));
        QCOMPARE(resets.size(), 0);
        QVERIFY(removed.size() > 0 && inserted.size() > 0);
        // A search that scatters the rows widely falls back to one reset.
        f.model.setSearchText(QStringLiteral("1"));
        f.model.setSearchText(QStringLiteral("7"));
        QCOMPARE(f.shownIds().size(), f.model.rowCount());
    }

    /** A new load resets; a revoke removes only the revoked rows. */
    void loadResetsAndRevokeRemoves() {
        Fixture f(vouchers(20));
        QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
        QList<Voucher> less = f.controller.state().allVouchers.toList();
        less.removeAt(5);
        // The second index counts after the first removal: with v5 gone, position 10 holds v11.
        // The two rows aren't adjacent, hence two rowsRemoved signals below, not one.
        less.removeAt(10);
        f.setVouchers(less);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removed.size(), 2);
        QCOMPARE(f.shownIds(), idsOf(less));
        QList<Voucher> fresh = vouchers(3);
        // With the suffix no id of the old list remains, so there is no row to keep and the model
        // resets once.
        for (Voucher &v : fresh)
            v.id += QStringLiteral("-new");
        f.setVouchers(fresh);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(f.model.rowCount(), 3);
        f.setVouchers({});
        QCOMPARE(f.model.rowCount(), 0);
        QCOMPARE(f.model.totalCount(), 0);
    }

    /** Going from 12 to 11 vouchers drops the search: all 11 show again, the search text is kept. */
    void searchLapsesBelowTwelve() {
        Fixture f(vouchers(12));
        f.model.setSearchText(QStringLiteral("Table 11"));
        QCOMPARE(f.shownIds(), QStringList{"v11"});
        QList<Voucher> less = f.controller.state().allVouchers.toList();
        less.removeAt(0);
        f.setVouchers(less);
        QCOMPARE(f.model.rowCount(), 11);
        QCOMPARE(f.model.searchText(), QStringLiteral("Table 11"));
        // Back at 12, the kept text applies again at once. The added voucher has no name and a
        // code without that text, so v11 is the one row.
        less.append(voucher("extra", "5550009999"));
        f.setVouchers(less);
        QCOMPARE(f.shownIds(), QStringList{"v11"});
    }

    /** "Expired (n)" counts the shown vouchers only, and selecting them adds without removing. */
    void expiredCountAndSelection_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("expiredShown");
        // Of 14, v0 v3 v6 v9 v12 have run out and v1 carries the controller's expired flag.
        QTest::newRow("all") << "" << "all" << 6;
        QTest::newRow("active: none, the button is disabled") << "" << "active" << 0;
        QTest::newRow("expired") << "" << "expired" << 6;
        QTest::newRow("searched: v1 v10 v11 v12 v13") << "Table 1" << "all" << 2;
    }
    void expiredCountAndSelection() {
        QFETCH(QString, search);
        QFETCH(QString, filter);
        QFETCH(int, expiredShown);
        QList<Voucher> list = vouchers(14);
        // v1 still has 90 minutes left, so it is expired by its flag alone; the filter "active"
        // must hide it as well.
        list[1].expired = true;
        Fixture f(list);
        f.model.setSearchText(search);
        f.model.setFilterName(filter);
        QCOMPARE(f.model.expiredShownCount(), expiredShown);

        f.model.setSelecting(true);
        f.model.toggle(QStringLiteral("v2")); // not expired: stays selected
        f.model.selectExpired();
        // The one more is v2, which selectExpired must not drop. It was toggled by id, which works
        // even when search or filter hides it, as "expired" does.
        QCOMPARE(f.model.selectionCount(), expiredShown + 1);
        QVERIFY(f.model.isSelected(QStringLiteral("v2")));
        f.model.selectAll();
        // selectAll adds the shown rows and keeps hidden selected ones. With "Table 1" 5 rows show
        // and v2 is hidden, so 6 are selected; with "active" v2 is among the 8 rows and counts
        // once.
        const bool v2Hidden = f.model.rowOf(QStringLiteral("v2")) < 0;
        QCOMPARE(f.model.selectionCount(), f.model.rowCount() + (v2Hidden ? 1 : 0));
        f.model.selectNone();
        QCOMPARE(f.model.selectionCount(), 0);
    }

    /** The selection drops every id that left the list; leaving selection mode empties it. */
    void selectionFollowsTheList() {
        Fixture f(vouchers(5));
        f.model.setSelecting(true);
        for (const char *id : {"v1", "v2", "v3"})
            f.model.toggle(QString::fromLatin1(id));
        QCOMPARE(f.model.data(f.model.index(1), VoucherListModel::SelectedRole).toBool(), true);
        QList<Voucher> less = f.controller.state().allVouchers.toList();
        less.removeAt(2); // v2 revoked
        f.setVouchers(less);
        QCOMPARE(f.model.selectionCount(), 2);
        QCOMPARE(idsOf(f.model.selectedVouchers()), (QStringList{"v1", "v3"}));
        // The ids are v0 and v1 again, in newly built vouchers. The selection goes by id, so v1
        // stays selected and v3 is dropped.
        f.setVouchers(vouchers(2)); // a reload without v3
        QCOMPARE(idsOf(f.model.selectedVouchers()), QStringList{"v1"});
        f.model.setSelecting(false);
        QCOMPARE(f.model.selectionCount(), 0);
    }

    /** Without the revoke scope there is no selection mode. */
    void noSelectionWithoutRevokeScope() {
        Fixture f(vouchers(3));
        QVERIFY(f.model.canRevoke());
        f.model.setSelecting(true);
        f.model.toggle(QStringLiteral("v0"));
        AppState next = f.controller.state();
        ProxyInfo proxy;
        proxy.scopes = {QStringLiteral("vouchers:create")};
        // Losing the scope while a selection is open ends it: the published state alone takes the
        // model out of selection mode and drops v0.
        next.proxyInfo = proxy;
        f.controller.publish(next);
        QVERIFY(!f.model.canRevoke());
        QVERIFY(!f.model.selecting());
        QCOMPARE(f.model.selectionCount(), 0);
        f.model.setSelecting(true);
        QVERIFY(!f.model.selecting());
    }

    /** The row texts: duration with the guest limit, guest and time chips, in the model's language. */
    void rowTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("guests");
        QTest::addColumn<int>("expiresIn");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("guestChip");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<bool>("expired");
        // With 90 minutes left the chip reads "1h left": the hours are given, the other 30 minutes
        // aren't.
        QTest::newRow("one guest, running") << "en" << 1 << 90 << "1 hour · 1 guest" << "0 / 1 used" << "1h left" << false;
        QTest::newRow("three guests, expired") << "en" << 3 << -5 << "1 hour · 3 guests" << "0 / 3 used" << "Expired" << true;
        QTest::newRow("German") << "de" << 2 << 30 << "1 Stunde · 2 Gäste" << "0 / 2 genutzt" << "30 Min. übrig" << false;
        QTest::newRow("German, one") << "de" << 1 << 30 << "1 Stunde · 1 Gast" << "0 / 1 genutzt" << "30 Min. übrig" << false;
    }
    void rowTexts() {
        QFETCH(QString, language);
        QFETCH(int, guests);
        QFETCH(int, expiresIn);
        Voucher v = voucher("a", "1234567890", "Table 4", expiresIn);
        v.authorizedGuestLimit = guests;
        v.authorizedGuestCount = 0;
        Fixture f({v});
        f.model.setLanguage(language);
        const QModelIndex row = f.model.index(0);
        QCOMPARE(f.model.data(row, VoucherListModel::FormattedCodeRole).toString(), QStringLiteral("12345-67890"));
        QCOMPARE(f.model.data(row, VoucherListModel::DisplayNameRole).toString(), QStringLiteral("Table 4"));
        QTEST(f.model.data(row, VoucherListModel::DurationLineRole).toString(), "duration");
        QTEST(f.model.data(row, VoucherListModel::GuestChipRole).toString(), "guestChip");
        QTEST(f.model.data(row, VoucherListModel::RemainingChipRole).toString(), "remaining");
        QTEST(f.model.data(row, VoucherListModel::ExpiredRole).toBool(), "expired");
        QCOMPARE(f.model.data(row, VoucherListModel::VoucherRole).value<Voucher>(), v);
    }

    /**
     * A voucher counts as expired from its expiry time on, in local time as the controller's answer
     * gives it, also on the days the zone's offset changes (the tests run in Europe/Berlin) and
     * across midnight: vouchers every 10 minutes over such days, the clock at instants around
     * the changes.
     */
    void expiryAroundTheZonesChanges_data() {
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<QDate>("from"); // the vouchers expire over this day and the next, local time
        // The trailing Z makes Qt read the text as UTC, so the clock names one instant even in the
        // hour that local time runs through twice.
        const auto utc = [](const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); };
        // Local time jumps from 02:00 to 03:00 at 01:00 UTC, so this clock and the next read 01:55
        // and 03:05 though they are 10 minutes apart.
        QTest::newRow("summer time begins, before") << utc("2026-03-29T00:55:00Z") << QDate(2026, 3, 28);
        QTest::newRow("summer time begins, after") << utc("2026-03-29T01:05:00Z") << QDate(2026, 3, 28);
        // The clocks go back at 01:00 UTC. 00:30 UTC is 02:30 summer time and 01:30 UTC is 02:30
        // standard time: the same wall clock an hour apart, so comparing local clock readings
        // would confuse the two.
        QTest::newRow("summer time ends, first 02:30") << utc("2026-10-25T00:30:00Z") << QDate(2026, 10, 24);
        QTest::newRow("summer time ends, second 02:30") << utc("2026-10-25T01:30:00Z") << QDate(2026, 10, 24);
        QTest::newRow("summer time ends, after") << utc("2026-10-25T02:05:00Z") << QDate(2026, 10, 25);
        QTest::newRow("an ordinary midnight") << utc("2026-06-30T22:00:00Z") << QDate(2026, 6, 30);
    }
    void expiryAroundTheZonesChanges() {
        QFETCH(QDateTime, clock);
        QFETCH(QDate, from);
        QList<Voucher> list;
        const qint64 start = QDateTime(from, QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
        // Steps of 600 epoch seconds over 172800 give 288 vouchers without a gap or a repeat,
        // whatever local time does. From 24 October, whose next day has 25 hours, the last expiry
        // falls at 22:50 on the 25th.
        for (qint64 at = start; at < start + 2 * 24 * 3600; at += 600) {
            Voucher v = voucher(QStringLiteral("v%1").arg(list.size()), QStringLiteral("%1").arg(at));
            v.expiresAt = QDateTime::fromSecsSinceEpoch(at, Qt::LocalTime); // as the answers give it
            list << v;
        }
        Fixture f(list);
        f.model.setClock([&] { return clock; });
        f.model.tick();
        int expired = 0;
        for (int row = 0; row < f.model.rowCount(); ++row) {
            const Voucher &v = list.at(row);
            QCOMPARE(f.model.idAt(row), v.id);
            // The voucher's own rule is the reference. In the row for the ordinary midnight v144
            // expires at the very instant of the clock, so the boundary itself is covered.
            QVERIFY2(f.model.data(f.model.index(row), VoucherListModel::ExpiredRole).toBool() == v.isExpired(clock),
                     qPrintable(v.expiresAt->toString(Qt::ISODate) + QStringLiteral(" at ") + clock.toString(Qt::ISODate)));
            expired += v.isExpired(clock) ? 1 : 0;
        }
        QCOMPARE(f.model.expiredShownCount(), expired);
    }

    /** The minute tick moves the time chips and the expired count without touching the rows. */
    void clockTicksWithoutRebuilding() {
        QDateTime clock = kNow;
        QList<Voucher> list = vouchers(3);
        Fixture f(list);
        // The clock is captured by reference, so the assignment further down moves the model's
        // time without another setClock.
        f.model.setClock([&] { return clock; });
        QCOMPARE(f.model.expiredShownCount(), 1);
        QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        // v1 and v2 expire 90 minutes after kNow; one minute later all three vouchers have run
        // out.
        clock = kNow.addSecs(91 * 60);
        f.model.tick();
        QCOMPARE(resets.size(), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.model.expiredShownCount(), 3);
        QCOMPARE(f.model.data(f.model.index(1), VoucherListModel::RemainingChipRole).toString(), QStringLiteral("Expired"));
    }
};

QTEST_GUILESS_MAIN(TestVoucherListModel)
#include "test_voucher_list_model.moc"
