// The review prompt's decision and its recording, with a fake clock and in-memory settings.
#include "core/core_fakes.h"
#include "protocol/protocol_test_support.h"
#include "state/review_prompt.h"
#include "state/service_providers.h"

#include <QTest>

namespace {

// Gives midnight in local time, which suits the local times used throughout these tests.
QDateTime midnightOf(const QDateTime &t) {
    return QDateTime(t.date(), QTime(0, 0));
}

/** Review statistics in memory, counted as the settings store counts them. */
class ReviewSettings : public ScriptedSettingsStore {
  public:
    ReviewStats stats;
    bool failRecord = false;
    bool failPrompted = false;
    int records = 0;

    QCoro::Task<ReviewStats> getReviewStats() override { co_return ReviewStats(stats); }
    QCoro::Task<ReviewStats> recordVouchersCreated(qint64 count, QDateTime now) override {
        // Thrown before anything is counted, so a refused write leaves the statistics as they
        // were. The exception travels in the task and surfaces where it is awaited.
        if (failRecord)
            throw std::runtime_error("write refused");
        ++records;
        const QDateTime day = midnightOf(now);
        // A day counts once, however many creations it has: two on 1 June and one on 4 June make
        // two active days. An unset last day differs from any day, so the first creation counts
        // too.
        if (stats.lastActiveDay != day)
            ++stats.activeDays;
        stats.vouchersCreated += count;
        // Set once and kept at midnight, so days of use run from the start of the first day and
        // not from the hour of the first creation.
        if (!stats.firstUse)
            stats.firstUse = day;
        stats.lastActiveDay = day;
        co_return ReviewStats(stats);
    }
    QCoro::Task<> setReviewPrompted(QDateTime now, QString version) override {
        if (failPrompted)
            throw std::runtime_error("write refused");
        stats.promptedVersion = version;
        stats.promptedAt = now;
        co_return;
    }
};

class FakeReviewer : public Reviewer {
  public:
    bool available = true;
    bool failRequest = false;
    int requests = 0;
    QCoro::Task<bool> isAvailable() override { co_return bool(available); }
    QCoro::Task<> request() override {
        // Counted before the possible throw, so a failed request still shows up as an attempt.
        ++requests;
        if (failRequest)
            throw std::runtime_error("review service failed");
        co_return;
    }
};

// Ten in the morning and not midnight, so that cutting a time down to its day makes a difference
// in these tests.
const QDateTime kStart(QDate(2026, 6, 1), QTime(10, 0));

} // namespace

class TestReviewPrompt : public QObject {
    Q_OBJECT

    std::shared_ptr<ReviewSettings> m_settings;
    std::shared_ptr<FakeReviewer> m_reviewer;
    QDateTime m_now;
    QString m_version;
    std::shared_ptr<ReviewPrompt> m_prompt;

    // Moves the clock, then runs the prompt's task to its end. The result is true when a review
    // was asked for, and false when it was not due or something failed.
    bool created(qint64 count, QDateTime at) {
        m_now = at;
        return testing::run(m_prompt->onVouchersCreated(count));
    }

    /** Four single vouchers over three days, the first eight days ago: one more asks. */
    void seasonedUsage() {
        // On day 8, one more voucher gives 5 vouchers, 4 active days and 8 days since the first
        // use, enough to ask. Tests call this before they create anything.
        m_settings->stats =
            ReviewStats{4, 3, midnightOf(kStart), midnightOf(kStart.addDays(5)), std::nullopt, std::nullopt};
    }

  private Q_SLOTS:
    void init() {
        m_settings = std::make_shared<ReviewSettings>();
        m_reviewer = std::make_shared<FakeReviewer>();
        m_now = kStart;
        m_version = QStringLiteral("1.4.0");
        // Version and clock are passed as lambdas that read the members, so a test can change
        // m_now without building a new prompt.
        m_prompt = std::make_shared<ReviewPrompt>(
            m_settings, m_reviewer, [this] { return m_version; }, [this] { return m_now; });
    }

    void decision_data() {
        QTest::addColumn<qint64>("vouchers");
        QTest::addColumn<qint64>("activeDays");
        QTest::addColumn<qint64>("daysSinceFirstUse");
        QTest::addColumn<QString>("promptedVersion");
        QTest::addColumn<int>("daysSincePrompted"); // -1: never prompted
        QTest::addColumn<bool>("ask");
        // Sits exactly on the three thresholds: 5 vouchers, 3 active days, 7 days of use. The next
        // three rows each miss a single one by one, with the other two met.
        QTest::newRow("steady use, never asked") << 5ll << 3ll << 7ll << QString() << -1 << true;
        QTest::newRow("four vouchers") << 4ll << 3ll << 7ll << QString() << -1 << false;
        QTest::newRow("two active days") << 50ll << 2ll << 30ll << QString() << -1 << false;
        QTest::newRow("six days of use") << 50ll << 10ll << 6ll << QString() << -1 << false;
        QTest::newRow("asked in this version") << 50ll << 10ll << 300ll << "1.4.0" << 200 << false;
        // This row and the next differ by one day and fix the limit between prompts: 119 days is
        // too soon, 120 is enough.
        QTest::newRow("new version, asked 119 days ago") << 50ll << 10ll << 300ll << "1.3.0" << 119 << false;
        QTest::newRow("new version, asked 120 days ago") << 50ll << 10ll << 300ll << "1.3.0" << 120 << true;
    }

    void decision() {
        QFETCH(qint64, vouchers);
        QFETCH(qint64, activeDays);
        QFETCH(qint64, daysSinceFirstUse);
        QFETCH(QString, promptedVersion);
        QFETCH(int, daysSincePrompted);
        QFETCH(bool, ask);
        // The table's columns hold plain values, so a null string and -1 stand for "never
        // prompted" and become empty optionals here.
        ReviewSignals s{vouchers, activeDays, daysSinceFirstUse,
                        promptedVersion.isNull() ? std::nullopt : std::optional(promptedVersion),
                        daysSincePrompted < 0 ? std::nullopt : std::optional<qint64>(daysSincePrompted)};
        QCOMPARE(shouldAskForReview(s, QStringLiteral("1.4.0")), ask);
    }

    void signalsCountWholeDays() {
        const ReviewStats stats{9, 4, midnightOf(kStart), midnightOf(kStart), QStringLiteral("1.0"), kStart};
        const auto s = ReviewSignals::from(stats, midnightOf(kStart).addDays(7).addSecs(-60));
        QCOMPARE(s.daysSinceFirstUse, 6); // one minute short of seven days
        // From 10:00 on 1 June to 23:59 on 7 June is 6 days and almost 14 hours, and the part day
        // is dropped.
        QCOMPARE(s.daysSincePrompted, std::optional<qint64>(6));
        // Without a first use, the count is 0, so a new user never meets the seven-day threshold
        // by accident.
        QCOMPARE(ReviewSignals::from(ReviewStats{}, kStart).daysSinceFirstUse, 0);
        QCOMPARE(ReviewSignals::from(ReviewStats{}, kStart).daysSincePrompted, std::nullopt);
    }

    void fifthCreationOverThreeDaysAsks() {
        QVERIFY(!created(1, kStart));
        QVERIFY(!created(1, kStart.addSecs(3600)));
        QVERIFY(!created(1, kStart.addDays(3)));
        // Day 5 has 4 vouchers on 3 active days, so both the vouchers and the days of use still
        // fall short. Day 7 brings 5 vouchers, 4 active days and 7 days of use, and asks.
        QVERIFY(!created(1, kStart.addDays(5)));
        QCOMPARE(m_reviewer->requests, 0);
        QVERIFY(created(1, kStart.addDays(7)));
        QCOMPARE(m_reviewer->requests, 1);
        QCOMPARE(m_settings->stats.promptedVersion, std::optional<QString>(QStringLiteral("1.4.0")));
        QCOMPARE(m_settings->stats.promptedAt, std::optional(kStart.addDays(7)));

        // Asked once per version.
        QVERIFY(!created(1, kStart.addDays(8)));
        QCOMPARE(m_reviewer->requests, 1);
    }

    void newVersionWaits120Days() {
        seasonedUsage();
        m_settings->stats.promptedVersion = QStringLiteral("1.3.0");
        // Day 38 is 30 days after this prompt and too soon, while day 128 is exactly 120 days
        // after it.
        m_settings->stats.promptedAt = kStart.addDays(8);
        QVERIFY(!created(1, kStart.addDays(38)));
        QVERIFY(created(1, kStart.addDays(128)));
        QCOMPARE(m_reviewer->requests, 1);
    }

    void unavailableServiceRecordsNoPrompt() {
        seasonedUsage();
        m_reviewer->available = false;
        QVERIFY(!created(1, kStart.addDays(8)));
        QCOMPARE(m_settings->stats.promptedVersion, std::nullopt);
        // The voucher was counted (4 + 1) although no review could be requested. With no prompt
        // recorded, the next creation is free to ask.
        QCOMPARE(m_settings->stats.vouchersCreated, 5);
        m_reviewer->available = true;
        QVERIFY(created(1, kStart.addDays(9)));
    }

    void failuresGiveFalse() {
        seasonedUsage();
        m_settings->failRecord = true;
        QVERIFY(!created(1, kStart.addDays(8)));
        m_settings->failRecord = false;

        m_settings->failPrompted = true;
        // The voucher is recorded this time, making 5, and the prompt falls due. As storing the
        // prompt fails, no request is made: the prompt is recorded before the reviewer is called.
        QVERIFY(!created(1, kStart.addDays(8)));
        QCOMPARE(m_reviewer->requests, 0);
        m_settings->failPrompted = false;

        // A failed request still counts as this version's prompt.
        m_reviewer->failRequest = true;
        QVERIFY(!created(1, kStart.addDays(8)));
        QCOMPARE(m_reviewer->requests, 1);
        QCOMPARE(m_settings->stats.promptedVersion, std::optional<QString>(QStringLiteral("1.4.0")));
    }

    void nothingCountedForNoVouchers() {
        QVERIFY(!created(0, kStart));
        QVERIFY(!created(-2, kStart));
        // Zero and negative counts return before the store is touched, so they add no active day
        // and set no first use.
        QCOMPARE(m_settings->records, 0);
    }

    void providersAndDesktopReviewer() {
        QVERIFY(!testing::run(StoreReviewer().isAvailable()));

        // Only the settings store is replaced. The reviewer and the clock are the container's own.
        ProviderContainer container(
            {ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider, m_settings)});
        const auto prompt = container.read(reviewPromptProvider);
        // The statistics are filled in after the prompt was built, which works because the prompt
        // uses this same store object.
        seasonedUsage();
        // Not awaited, as the voucher operations call it; the prompt lives on until it ends.
        auto task = prompt->onVouchersCreated(3);
        Q_UNUSED(task);
        // 4 seeded vouchers plus 3. The wait lets the event loop finish the task that nobody
        // awaits.
        QTRY_COMPARE(m_settings->stats.vouchersCreated, 7);
        QCOMPARE(m_settings->stats.promptedVersion, std::nullopt); // no review service on this platform
    }
};

QTEST_MAIN(TestReviewPrompt)
#include "test_review_prompt.moc"
