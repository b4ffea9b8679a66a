// The window keeps drawing while 10,000 vouchers load from a controller that answers slowly: the
// network work, the reading of the answers and the list's update never hold the user-interface
// thread for long.
#include "ui/screen_harness.h"

#include "api/unifi_client.h"
#include "sim_controller.h"
#include "ui/vouchers/voucher_list_model.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace {

/** The simulated controller on a thread of its own, so its serving does not count against the window. */
class SimThread {
  public:
    SimThread() {
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    ~SimThread() {
        run([this] { m_sim.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    template <typename F> void run(F f) { QMetaObject::invokeMethod(&m_context, f, Qt::BlockingQueuedConnection); }
    SimController &sim() { return *m_sim; }
    void create() {
        run([this] { m_sim = std::make_unique<SimController>(); });
    }

  private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<SimController> m_sim;
};

/**
 * The longest pauses between two frames and between two turns of the event loop: as time on the
 * clock, and without the time the window's thread only waited for a free processor core (the
 * kernel's run-queue time of the thread). On a machine that other work keeps busy the first
 * counts the scheduler's delays too; the second counts what held the thread, working or blocked,
 * which is what a stall of the application is.
 */
struct Gaps {
    qint64 frames = 0;
    qint64 loop = 0;
    qint64 framesHeld = 0;
    qint64 loopHeld = 0;
    int frameCount = 0;
};

class GapMeter {
  public:
    /** Made on the window's thread, whose pauses it measures. */
    explicit GapMeter(QQuickWindow *window)
        : m_schedstat(QStringLiteral("/proc/self/task/%1/schedstat").arg(qint64(gettid()))) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &m_context,
                         [this] { tick(m_lastFrame, m_gaps.frames, m_gaps.framesHeld, true); }, Qt::DirectConnection);
        QObject::connect(&m_timer, &QTimer::timeout, &m_context,
                         [this] { tick(m_lastTurn, m_gaps.loop, m_gaps.loopHeld, false); });
        m_timer.start(5);
        m_clock.start();
    }
    Gaps gaps() const { return m_gaps; }

  private:
    struct Mark {
        qint64 at = -1;
        qint64 queued = 0;
    };
    /** Milliseconds the window's thread has waited on a run queue (0 where the kernel does not tell). */
    qint64 queuedMs() const {
        QFile file(m_schedstat);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        return fields.size() >= 2 ? fields[1].toLongLong() / 1000000 : 0;
    }
    void tick(Mark &last, qint64 &longest, qint64 &longestHeld, bool frame) {
        const Mark now{m_clock.elapsed(), queuedMs()};
        if (last.at >= 0) {
            longest = std::max(longest, now.at - last.at);
            longestHeld = std::max(longestHeld, (now.at - last.at) - (now.queued - last.queued));
        }
        last = now;
        if (frame)
            ++m_gaps.frameCount;
    }
    QString m_schedstat;
    QObject m_context;
    QTimer m_timer;
    QElapsedTimer m_clock;
    Mark m_lastFrame;
    Mark m_lastTurn;
    Gaps m_gaps;
};

} // namespace

class TestFrameGaps : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    /**
     * The real window on the vouchers tab reloads a site of 10,000 vouchers, ten pages each
     * answered 150 ms late. The window is meant to pause for less than 33 ms (bench/frame_gaps.sh
     * measures it); as a guard against a step back on a busy machine, no pause between frames or
     * between turns of the event loop holds the window's thread for more than twice that, or for
     * the longest pause with nothing loading (measured before and after the load) and 33 ms more
     * when the machine alone holds the window longer.
     */
    void windowDrawsWhileTenThousandVouchersLoad() {
        SimThread server;
        server.create();
        QString siteId;
        Profile profile;
        server.run([&] {
            SimController &sim = server.sim();
            sim.seed(1, 0);
            siteId = sim.siteIds().first();
            SimFault slow;
            slow.delayMs = 150; // every page
            sim.injectFault(QStringLiteral("/proxy/network/integration/v1/sites/") + siteId + QStringLiteral("/hotspot/vouchers"), slow);
            sim.start();
            SavedController c;
            c.host = QUrl(sim.url()).authority();
            c.id = UnifiClient::normalizeBase(c.host).toString();
            c.name = QStringLiteral("Front desk");
            c.apiKey = sim.apiKey();
            c.certFingerprint = sim.fingerprint();
            profile.id = QStringLiteral("p1");
            profile.name = QStringLiteral("Cafe Nord");
            profile.controllers = {c};
            profile.activeControllerId = c.id;
        });

        // Connected, on the vouchers tab of the (still empty) site: what the load changes is the list.
        UiHarness ui;
        ui.profiles->profiles = {profile};
        ui.profiles->selected = QStringLiteral("p1");
        ui.start(QSize(1180, 900));
        QVERIFY(ui.waitForHome() && ui.waitFor(QStringLiteral("profile-p1")));
        ui.connectTo(QStringLiteral("profile-p1"));
        QTRY_VERIFY_WITH_TIMEOUT(ui.controller->state().screen == AppScreen::home && ui.controller->state().selectedSite, 10000);
        ui.shell->selectTab(QStringLiteral("vouchers"));
        QTRY_VERIFY_WITH_TIMEOUT(ui.find(QStringLiteral("vouchers-tab")) && !ui.controller->state().loadingVouchers, 10000);
        auto *model = ui.find(QStringLiteral("vouchers-tab"))->property("model").value<VoucherListModel *>();
        QVERIFY(model);
        QCOMPARE(model->totalCount(), 0);

        // Something that draws every frame, so a frame that is late shows.
        QQmlComponent spinner(ui.engine.get());
        spinner.setData(R"(
            import QtQuick
            Rectangle {
                width: 40; height: 40; color: "teal"
                NumberAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
            })",
                        QUrl());
        std::unique_ptr<QObject> spinning(spinner.create());
        QVERIFY2(spinning, qPrintable(spinner.errorString()));
        qobject_cast<QQuickItem *>(spinning.get())->setParentItem(ui.window->contentItem());

        const auto idle = [&] {
            GapMeter meter(ui.window);
            QTest::qWait(1000);
            return meter.gaps();
        };
        const Gaps before = idle();
        QVERIFY2(before.frameCount > 5, "the window draws no frames at all");

        server.run([&] { server.sim().generateVouchers(siteId, UnifiClient::maxVouchers); });
        Gaps loading;
        {
            GapMeter meter(ui.window);
            QElapsedTimer took;
            took.start();
            model->refresh();
            QTRY_VERIFY_WITH_TIMEOUT(!ui.controller->state().loadingVouchers && model->totalCount() > 0, 60000);
            QVERIFY(took.elapsed() >= 10 * 150); // it was slow: ten pages, each answered late
            QTest::qWait(300);                   // the list's rows drawn after the load
            loading = meter.gaps();
        }
        QCOMPARE(ui.controller->state().allVouchers.size(), UnifiClient::maxVouchers);
        QCOMPARE(model->totalCount(), UnifiClient::maxVouchers);
        QVERIFY(!ui.controller->state().error);
        QVERIFY(ui.shows(QStringLiteral("voucher-") + ui.controller->state().allVouchers.first().id));
        const Gaps after = idle();

        const qint64 quiet = std::max({before.framesHeld, before.loopHeld, after.framesHeld, after.loopHeld});
        constexpr qint64 target = 33;
        const qint64 bound = std::max<qint64>(2 * target, quiet + target);
        const QString figures = QStringLiteral("longest pause while loading, without the waits for a processor: %1 ms "
                                               "between frames, %2 ms in the event loop (on the clock: %3 / %4 ms); "
                                               "with nothing loading: %5 ms; bound %6 ms")
                                    .arg(loading.framesHeld)
                                    .arg(loading.loopHeld)
                                    .arg(loading.frames)
                                    .arg(loading.loop)
                                    .arg(quiet)
                                    .arg(bound);
        QVERIFY2(loading.framesHeld <= bound && loading.loopHeld <= bound, qPrintable(figures));
        qInfo("%s", qPrintable(figures));
    }
};

QTEST_MAIN(TestFrameGaps)
#include "test_frame_gaps.moc"
