/*
 * Times four kinds of voucher output: a card sheet PDF, a label PDF, a CSV text and a single
 * image. Each benchmark takes its input from one deterministic generator before its timed loop
 * starts, so only the building of the output is measured. Results go through DoNotOptimize to keep
 * the compiler from dropping the work, and repeated runs are reported as aggregates.
 */
#include "output/share_images.h"
#include "output/voucher_csv.h"
#include "output/voucher_pdf.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

QList<Voucher> vouchers(int n) {
    QList<Voucher> list;
    list.reserve(n);
    const QDateTime base(QDate(2025, 3, 7), QTime(9, 0));
    for (int i = 0; i < n; ++i) {
        Voucher v;
        v.id = QStringLiteral("id%1").arg(i);
        // The code stays at ten digits for the sizes used here: i = 9999 gives 1079182081.
        v.code = QStringLiteral("%1").arg(1000000000LL + i * 7919LL);
        if (i % 3 == 0)
            v.name = QStringLiteral("Guest, room %1").arg(i);
        v.timeLimitMinutes = (i % 4 + 1) * 60;
        v.authorizedGuestLimit = 2;
        // Cycles through 0, 1 and 2 guests against the limit of 2, so every third voucher is fully
        // used.
        v.authorizedGuestCount = i % 3;
        v.createdAt = base.addSecs(-i * 60);
        v.expiresAt = base.addSecs(i * 60);
        list << v;
    }
    return list;
}

void BM_CardSheet1000(benchmark::State &state) {
    const QList<Voucher> list = vouchers(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(buildVoucherPdf(QStringLiteral("en"), list));
}
BENCHMARK(BM_CardSheet1000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_Labels1000(benchmark::State &state) {
    const QList<Voucher> list = vouchers(1000);
    VoucherLabelLayout layout;
    layout.heading = QStringLiteral("Welcome");
    for (auto _ : state)
        benchmark::DoNotOptimize(buildVoucherLabelPdf(QStringLiteral("en"), list, layout,
                                                      VoucherLabelSize{89, 36}, QStringLiteral("Guest WiFi"),
                                                      QStringLiteral("WIFI:T:WPA;S:Guest WiFi;P:secret;;")));
}
BENCHMARK(BM_Labels1000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_Csv10000(benchmark::State &state) {
    const QList<Voucher> list = vouchers(10000);
    // A fixed time keeps runs comparable. It is 180 minutes after the generator's base, so
    // vouchers 0 to 179 have expired by then and the later ones have not.
    const QDateTime now(QDate(2025, 3, 7), QTime(12, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(vouchersCsv(QStringLiteral("de"), list, now).toUtf8());
}
BENCHMARK(BM_Csv10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_VoucherImage(benchmark::State &state) {
    const Voucher v = vouchers(1).first();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildVoucherImage(QStringLiteral("en"), v));
}
BENCHMARK(BM_VoucherImage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv) {
    // Must precede QGuiApplication, which picks its platform plugin on construction; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
