// Tickets for 100 vouchers to a network receipt printer on loopback: the time until the last byte
// is sent and the connection closed, and the longest stall of the event loop meanwhile (the
// window's frames wait that long). The baseline, in the same run, sends the same bytes already
// drawn and encoded: the ratio is what drawing the tickets on the way costs.

#include "output/receipt_ticket.h"
#include "platform/receipt_printer.h"

#include <QCoroAbstractSocket>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

QList<ReceiptTicket> tickets(int n) {
    QList<ReceiptTicket> list;
    for (int i = 0; i < n; ++i) {
        Voucher v;
        v.id = QStringLiteral("id%1").arg(i);
        v.code = QStringLiteral("%1").arg(1000000000LL + i * 7919LL);
        v.name = QStringLiteral("Day pass");
        v.timeLimitMinutes = 1440;
        list.append({QStringLiteral("Café Linde"), v, QStringLiteral("Café Guest")});
    }
    return list;
}

/** A printer that takes everything and counts it. */
struct Sink {
    QTcpServer server;
    qint64 received = 0;
    Sink() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s,
                                 [this, s] { received += s->readAll().size(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
};

/** Measures the longest gap between two turns of the event loop while it lives. */
struct StallMeter {
    QTimer timer;
    QElapsedTimer clock;
    qint64 longestMs = 0;
    StallMeter() {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, &timer,
                         [this] { longestMs = std::max(longestMs, clock.restart()); });
        clock.start();
        timer.start();
    }
};

double g_baselineSeconds = 0;

QCoro::Task<> sendRaw(quint16 port, QByteArray bytes) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    co_await qCoro(socket).waitForConnected(5000);
    socket.write(bytes);
    while (socket.bytesToWrite() > 0)
        co_await qCoro(socket).waitForBytesWritten(5000);
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        co_await qCoro(socket).waitForDisconnected(5000);
}

void BM_Tickets100_EncodedBaseline(benchmark::State &state) {
    Sink sink;
    QByteArray bytes = EscPos::initialize();
    for (const ReceiptTicket &t : tickets(100))
        bytes += EscPos::ticket(renderReceiptTicket(QStringLiteral("en"), t, 576));
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(sendRaw(sink.server.serverPort(), bytes));
        total += clock.nsecsElapsed() / 1e9;
    }
    g_baselineSeconds = total / double(state.iterations());
    state.counters["MB"] = bytes.size() / 1e6;
}
BENCHMARK(BM_Tickets100_EncodedBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Tickets100_ToPrinter(benchmark::State &state) {
    Sink sink;
    const QList<ReceiptTicket> list = tickets(100);
    double total = 0;
    qint64 longest = 0;
    for (auto _ : state) {
        StallMeter meter;
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(sendReceiptTickets(QStringLiteral("127.0.0.1"), sink.server.serverPort(), 576,
                                          QStringLiteral("en"), list));
        total += clock.nsecsElapsed() / 1e9;
        longest = std::max(longest, meter.longestMs);
    }
    state.counters["longest_stall_ms"] = double(longest);
    if (g_baselineSeconds > 0)
        state.counters["x_baseline"] = total / double(state.iterations()) / g_baselineSeconds;
}
BENCHMARK(BM_Tickets100_ToPrinter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RenderTicket80mm(benchmark::State &state) {
    const ReceiptTicket t = tickets(1).first();
    for (auto _ : state)
        benchmark::DoNotOptimize(EscPos::ticket(renderReceiptTicket(QStringLiteral("en"), t, 576)));
}
BENCHMARK(BM_RenderTicket80mm)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // One line per job would interleave with the table.
    QLoggingCategory::setFilterRules(QStringLiteral("quorvel.*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
