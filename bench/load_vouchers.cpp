// Loads every voucher of a site from a running controller, as the vouchers tab does, and prints the
// peak resident memory of the process before and after. bench/vouchers_load_memory.sh starts the
// simulated controller in a process of its own and runs this several times.
//   quorvel_load_vouchers URL API-KEY CERT-FINGERPRINT
#include "api/unifi_client.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <cstdio>

namespace {

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QCoro::Task<int> load(QString url, QString key, QString fingerprint) {
    auto pin = std::make_shared<CertificatePin>(fingerprint);
    auto client = defaultClientFactory()(url, key, pin);
    const QList<Site> sites = co_await client->listSites();
    if (sites.isEmpty())
        co_return -1;
    const long before = peakKiB();
    const VoucherList vouchers = co_await client->listVouchers(sites.first().id);
    std::printf("vouchers=%lld peak_kib_before=%ld peak_kib_after=%ld\n", qlonglong(vouchers.size()), before,
                peakKiB());
    client->close();
    co_return 0;
}

} // namespace

int main(int argc, char **argv) {
    // As the application does at start: without TZ the C library checks /etc/localtime on every
    // local-time conversion of a voucher's dates.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: %s URL API-KEY CERT-FINGERPRINT\n", argv[0]);
        return 2;
    }
    try {
        return QCoro::waitFor(load(args[1], args[2], args[3]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
