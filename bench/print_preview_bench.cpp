// The print wizard's preview for 1,000 vouchers: the time until the first page shows, and the
// longest stall of the GUI thread meanwhile (a 2 ms timer records the gap between its ticks).
// Baseline in the same run: building the same document on the GUI thread, which is what the
// window would stall for without the worker threads.
//
// Run: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/print_preview_bench

#include "platform/print_service.h"
#include "ui/print/print_preview.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace {

Voucher voucher(int i) {
    Voucher v;
    v.id = QString::number(i);
    v.code = QString::number(3000000000LL + i * 7919LL);
    v.name = i % 3 == 0 ? QStringLiteral("Day pass") : QStringLiteral("Room %1").arg(100 + i % 400);
    v.timeLimitMinutes = 1440;
    return v;
}

PrintDocumentPlan plan(bool labels) {
    PrintDocumentPlan s;
    s.labels = labels;
    for (int i = 0; i < 1000; ++i)
        s.vouchers << voucher(i);
    s.wifiName = QStringLiteral("Café Guest");
    s.qrData = QStringLiteral("WIFI:T:WPA;S:Café Guest;P:espresso2024;;");
    return s;
}

/** Records the longest gap between ticks of a fast timer on the GUI thread. */
struct StallMeter {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    StallMeter() {
        timer.setInterval(2);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
    }
    void start() {
        clock.start();
        last = 0;
        longest = 0;
        timer.start();
    }
    double stop() {
        timer.stop();
        longest = std::max(longest, clock.nsecsElapsed() - last);
        return longest / 1e6;
    }
};

void openPreview(benchmark::State &state, bool labels) {
    const PrintDocumentPlan document = plan(labels);
    QQuickWindow window;
    window.resize(560, 360);
    window.show();
    std::vector<double> stalls;
    for (auto _ : state) {
        PrintPreview preview;
        auto *page = new PrintPreviewPage(window.contentItem());
        page->setSize(QSizeF(520, 320));
        page->setPreview(&preview);
        StallMeter meter;
        QEventLoop loop;
        QObject::connect(page, &PrintPreviewPage::renderedChanged, &loop, &QEventLoop::quit);
        QElapsedTimer shown;
        meter.start();
        shown.start();
        preview.request(document);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        // One more frame: the page is drawn into the window.
        QEventLoop frame;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
        QTimer::singleShot(500, &frame, &QEventLoop::quit);
        frame.exec();
        const double ms = shown.nsecsElapsed() / 1e6;
        stalls.push_back(meter.stop());
        if (!page->rendered())
            state.SkipWithError("the preview did not show");
        state.SetIterationTime(ms / 1000);
        delete page;
    }
    state.counters["longest_gui_stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
    state.counters["pages"] = labels ? 1000 : 112;
}

void buildOnGuiThread(benchmark::State &state, bool labels) {
    const PrintDocumentPlan document = plan(labels);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(document.build());
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}

void BM_PreviewA4Sheet1000(benchmark::State &state) { openPreview(state, false); }
void BM_PreviewLabels1000(benchmark::State &state) { openPreview(state, true); }
void BM_BaselineBuildA4OnGuiThread(benchmark::State &state) { buildOnGuiThread(state, false); }
void BM_BaselineBuildLabelsOnGuiThread(benchmark::State &state) { buildOnGuiThread(state, true); }

BENCHMARK(BM_PreviewA4Sheet1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PreviewLabels1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_BaselineBuildA4OnGuiThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_BaselineBuildLabelsOnGuiThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    // The previews read their documents with the print module's code, linked in here.
    setPdfPagesReader(&DesktopPrintService::readPdfPages);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
