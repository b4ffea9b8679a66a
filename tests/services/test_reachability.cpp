// Reachability states probing the simulated controller over real TLS on 127.0.0.1.
#include "sim_controller.h"
#include "state/reachability.h"
#include "state/service_providers.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// Faults are injected on this path and requests are counted by it, so these tests hold only while
// a probe asks for exactly this path.
const QString kSites = QStringLiteral("/proxy/network/integration/v1/sites");
}

class TestReachability : public QObject {
    Q_OBJECT

    SimController m_sim;
    // Declared before m_family, which is handed its address: members are destroyed in reverse
    // order, so the family goes first.
    AppLifecycle m_lifecycle;
    std::unique_ptr<ReachabilityFamily> m_family;

    // Reads the simulator's values at the moment of the call. A target taken before
    // swapCertificate() therefore still carries the old fingerprint.
    ReachabilityTarget target() const {
        return ReachabilityTarget{m_sim.url(), m_sim.apiKey(), m_sim.fingerprint()};
    }

    // Assigning the new family destroys the previous one, even while a test still holds notifiers
    // obtained from it.
    void makeFamily(ReachabilityOptions options) {
        m_family = std::make_unique<ReachabilityFamily>(defaultClientFactory(), options, &m_lifecycle);
    }

    int requestsWithKey() const {
        int n = 0;
        for (const SimRequest &r : m_sim.requestLog())
            n += r.header("X-API-KEY").has_value();
        return n;
    }

  private Q_SLOTS:
    // One simulator serves all the tests, so init() has to undo what a test did to its kind,
    // faults and log. A swapped certificate stays, which is why target() asks for the fingerprint
    // afresh.
    void initTestCase() { m_sim.start(); }

    void init() {
        m_sim.setKind(SimController::Kind::console);
        m_sim.clearFaults();
        m_sim.clearRequestLog();
        // With 60 s between periodic probes, a short test sees only the first probe and those it
        // triggers with resumed(). The 600 ms limit keeps the silent row of firstProbe() quick.
        makeFamily({.interval = 60s, .probeLimit = 600ms});
    }

    void cleanup() {
        m_family.reset();
        QTest::qWait(20); // let released notifiers go
    }

    void defaultTimings() {
        QCOMPARE(ReachabilityOptions{}.interval, 30s);
        QCOMPARE(ReachabilityOptions{}.probeLimit, 6s);
    }

    void firstProbe_data() {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("wrongKey");
        QTest::addColumn<ReachabilityStatus>("expected");
        QTest::newRow("answers") << 0 << false << ReachabilityStatus::reachable;
        QTest::newRow("refuses the key") << 0 << true << ReachabilityStatus::unreachable;
        // 1500 ms is well past the 600 ms probe limit set in init(), so the limit decides the
        // status before the answer can.
        QTest::newRow("silent beyond the limit") << 1500 << false << ReachabilityStatus::unreachable;
    }

    void firstProbe() {
        QFETCH(int, delayMs);
        QFETCH(bool, wrongKey);
        QFETCH(ReachabilityStatus, expected);
        if (delayMs) {
            SimFault slow;
            slow.delayMs = delayMs;
            m_sim.injectFault(kSites, slow);
        }
        auto t = target();
        if (wrongKey)
            t.apiKey = QStringLiteral("revoked");

        QElapsedTimer clock;
        clock.start();
        const auto notifier = m_family->watch(t);
        // The spy is connected after watch() has returned. The comparison below would fail if the
        // status had already moved on, so the spy cannot have missed a change unnoticed.
        QSignalSpy changes(notifier.get(), &ReachabilityNotifier::statusChanged);
        QCOMPARE(notifier->status(), ReachabilityStatus::checking);
        QTRY_COMPARE(notifier->status(), expected);
        if (delayMs) {
            // An earlier verdict would mean that something other than the limit ended the probe.
            // The bound sits 10 ms under 600 ms to tolerate a timer that fires slightly early.
            QVERIFY2(clock.elapsed() >= 590, qPrintable(QString::number(clock.elapsed())));
            // The late answer of the timed-out probe changes nothing.
            QTRY_COMPARE_WITH_TIMEOUT(m_sim.requestLog().size(), 1, 3000);
            // The limit struck about 600 ms after the start, so waiting another 1500 ms goes past
            // the moment the delayed answer is due.
            QTest::qWait(delayMs);
        }
        QCOMPARE(notifier->status(), expected);
        // One change only, from checking to the expected status. A second one would mean the late
        // answer had been applied.
        QCOMPARE(changes.size(), 1);
    }

    // A controller used with an administrator's login and no key: it answers, so it is reachable,
    // and the probe never logs in.
    void keylessControllerIsReachableWhenItAnswers() {
        m_sim.setKind(SimController::Kind::selfHosted);
        const auto notifier = m_family->watch(ReachabilityTarget{m_sim.url(), QString(), m_sim.fingerprint()});
        QTRY_COMPARE(notifier->status(), ReachabilityStatus::reachable);
        for (const SimRequest &r : m_sim.requestLog())
            QVERIFY2(!r.path.endsWith(QLatin1String("login")), qPrintable(r.path));
    }

    // A certificate other than the trusted one is unreachable, and the key never reaches it.
    void untrustedCertificateNeverReceivesTheKey_data() {
        QTest::addColumn<bool>("pinned");
        QTest::newRow("pinned to the replaced certificate") << true;
        QTest::newRow("no fingerprint stored") << false;
    }

    void untrustedCertificateNeverReceivesTheKey() {
        QFETCH(bool, pinned);
        auto t = target();
        if (!pinned)
            t.certFingerprint.reset();
        else {
            // Shows that this fingerprint was accepted before the swap, so the later unreachable
            // is due to the new certificate. The watcher is let go at the end of this block.
            const auto before = m_family->watch(t);
            QTRY_COMPARE(before->status(), ReachabilityStatus::reachable);
        }
        m_sim.swapCertificate();
        // Cleared after the swap, so that the checks at the end cover only requests made under the
        // new certificate.
        m_sim.clearRequestLog();

        const auto notifier = m_family->watch(t);
        // Asks for a probe after the swap even if watch() handed back a state whose last result
        // dates from before it.
        if (pinned)
            Q_EMIT m_lifecycle.resumed();
        QTRY_COMPARE(notifier->status(), ReachabilityStatus::unreachable);
        // Probes once more from the unreachable state, because a repeated attempt must not send
        // the key either.
        Q_EMIT m_lifecycle.resumed();
        QTRY_VERIFY(!notifier->isProbing());
        QCOMPARE(requestsWithKey(), 0);
        // Stricter than the count above: no request at all was logged, with or without a key.
        QVERIFY(m_sim.requestLog().isEmpty());
    }

    void sharedPerTargetAndNewStateForNewKey() {
        // One entry for each client built, with its key and pinned fingerprint, so the size tells
        // how many states made a client.
        QList<QPair<QString, std::optional<QString>>> made;
        ProviderContainer container({ProviderContainer::overrideWith(
            clientFactoryProvider,
            std::make_shared<ClientFactory>(
                [&made](QString host, QString key, std::optional<std::shared_ptr<CertificatePin>> pin) {
                    // The pin is an optional that may also hold a null pointer, so both levels are
                    // tested before the fingerprint is read.
                    made.append({key, pin && *pin ? (*pin)->pinnedFingerprint : std::nullopt});
                    return defaultClientFactory()(host, key, pin);
                }))});
        const auto family = container.read(reachabilityProvider);

        ReachabilityWatch card(family.get());
        ReachabilityWatch tile(family.get());
        QList<ReachabilityStatus> tileStatuses;
        connect(&tile, &ReachabilityWatch::statusChanged, this, [&] { tileStatuses.append(tile.status()); });
        // The setters run one after another, so each watch passes through incomplete targets, such
        // as a host without a key. The single request and single client checked below hold only if
        // those steps start no probe of their own.
        for (auto *w : {&card, &tile}) {
            w->setHost(m_sim.url());
            w->setApiKey(m_sim.apiKey());
            w->setCertFingerprint(m_sim.fingerprint());
        }
        QTRY_COMPARE(card.status(), ReachabilityStatus::reachable);
        QCOMPARE(tile.status(), ReachabilityStatus::reachable);
        QCOMPARE(card.notifier(), tile.notifier());
        QCOMPARE(m_sim.requests(kSites).size(), 1);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0].second, std::optional<QString>(m_sim.fingerprint()));

        // Drops the statuses of the first probe, leaving just the two changes that the new key
        // causes.
        tileStatuses.clear();
        tile.setApiKey(QStringLiteral("changed"));
        QTRY_COMPARE(tileStatuses.size(), 2);
        QCOMPARE(tileStatuses,
                 (QList<ReachabilityStatus>{ReachabilityStatus::checking, ReachabilityStatus::unreachable}));
        QVERIFY(card.notifier() != tile.notifier());
        QCOMPARE(card.status(), ReachabilityStatus::reachable);
        QCOMPARE(made.size(), 2);
    }

    void probesPeriodicallyAndOnResumeOneAtATime() {
        makeFamily({.interval = 400ms, .probeLimit = 3s});
        const auto notifier = m_family->watch(target());
        QTRY_COMPARE(notifier->status(), ReachabilityStatus::reachable);
        // The first probe plus two periodic ones take about 800 ms. The check polls more often
        // than every 400 ms, so it does not skip the count of 3.
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.requests(kSites).size(), 3, 3000);

        makeFamily({.interval = 60s, .probeLimit = 3s});
        const auto second = m_family->watch(target());
        QTRY_COMPARE(second->status(), ReachabilityStatus::reachable);
        SimFault slow;
        slow.delayMs = 300;
        // The 300 ms delay keeps the first resumed probe in flight while the other two signals
        // arrive, and these must not add a request.
        m_sim.injectFault(kSites, slow);
        m_sim.clearRequestLog();
        Q_EMIT m_lifecycle.resumed();
        Q_EMIT m_lifecycle.resumed();
        Q_EMIT m_lifecycle.resumed();
        QVERIFY(second->isProbing());
        QTRY_VERIFY(!second->isProbing());
        QCOMPARE(m_sim.requests(kSites).size(), 1);
        QCOMPARE(second->status(), ReachabilityStatus::reachable);
    }

    void releasedStateNeverChanges() {
        // A transport that answers after 300 ms, so the release falls inside the probe.
        struct SlowAnswer : HttpClient {
            int *sent;
            explicit SlowAnswer(int *sent) : sent(sent) {}
            QCoro::Task<HttpResponse> send(QByteArray, QUrl, HttpHeaders, QByteArray) override {
                ++*sent;
                co_await QCoro::sleepFor(300ms);
                co_return HttpResponse{200, {{"Content-Type", "application/json"}}, "{\"data\":[]}"};
            }
            void close() override {}
        };
        // Declared before slowFamily, whose clients increment it through a pointer.
        int sent = 0;
        ReachabilityFamily slowFamily(
            [&sent](QString host, QString key, std::optional<std::shared_ptr<CertificatePin>> pin) {
                return std::make_shared<UnifiClient>(host, key, pin, std::make_shared<SlowAnswer>(&sent));
            },
            {.interval = 60s, .probeLimit = 3s}, &m_lifecycle);
        // Held to the end of the test, so this is the live state that answers the later resumed()
        // with the third request.
        const auto answered = slowFamily.watch(target());
        QTRY_COMPARE(answered->status(), ReachabilityStatus::reachable);

        auto notifier =
            slowFamily.watch(ReachabilityTarget{m_sim.url(), QStringLiteral("other"), std::nullopt});
        // The count rises before the 300 ms sleep, so reaching 2 means the second probe is under
        // way and dispose() lands inside it.
        QTRY_COMPARE(sent, 2);
        notifier->dispose();
        QTest::qWait(600);
        QCOMPARE(notifier->status(), ReachabilityStatus::checking);
        Q_EMIT m_lifecycle.resumed();
        QTest::qWait(50);
        QCOMPARE(sent, 3); // only the live state probed again

        // A released state is not handed out again.
        const auto next = slowFamily.watch(notifier->target());
        // The old notifier is still held here, so the new one cannot have been given the same
        // address by chance.
        QVERIFY(next != notifier);
        QTRY_COMPARE(next->status(), ReachabilityStatus::reachable);

        // The last watcher letting go releases the state: no more probes.
        makeFamily({.interval = 100ms, .probeLimit = 3s});
        auto periodic = m_family->watch(target());
        QTRY_COMPARE(periodic->status(), ReachabilityStatus::reachable);
        // Becomes null when the notifier is destroyed, without keeping it alive as another shared
        // pointer would.
        const QPointer<ReachabilityNotifier> gone(periodic.get());
        periodic.reset();
        QTRY_VERIFY(gone.isNull());
        m_sim.clearRequestLog();
        // At a 100 ms interval, a state that was still alive would probe about three times in this
        // wait.
        QTest::qWait(300);
        QCOMPARE(m_sim.requestLog().size(), 0);
    }
};

QTEST_MAIN(TestReachability)
#include "test_reachability.moc"
