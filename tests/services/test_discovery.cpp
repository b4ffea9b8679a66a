// Discovery answers as records, and one scan against a responder on 127.0.0.1.
#include "api/discovery.h"
#include "protocol/protocol_test_support.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUdpSocket>

Q_DECLARE_METATYPE(std::optional<Discovered>)

namespace {

QByteArray record(quint8 type, const QByteArray &value) {
    QByteArray r;
    r.append(char(type));
    r.append(char((value.size() >> 8) & 0xFF));
    r.append(char(value.size() & 0xFF));
    return r + value;
}

const QByteArray kHeader = QByteArray::fromHex("01000000");
const char *const kInNamespace = "QUORVEL_DISCOVERY_NETNS";
const QByteArray kMac = QByteArray::fromHex("f492bf01020a");

QByteArray addressInfo(const QByteArray &mac, const QByteArray &ipv4) {
    return record(0x02, mac + ipv4);
}

Discovered device(QString address, std::optional<QString> mac, std::optional<QString> name = std::nullopt,
                  std::optional<QString> model = std::nullopt,
                  std::optional<QString> version = std::nullopt) {
    return Discovered{std::move(address), std::move(mac), std::move(name), std::move(model),
                      std::move(version)};
}

QString describe(const std::optional<Discovered> &d) {
    if (!d)
        return QStringLiteral("nothing");
    const auto opt = [](const std::optional<QString> &v) {
        return v ? QLatin1Char('"') + *v + QLatin1Char('"') : QStringLiteral("-");
    };
    return QStringLiteral("%1 mac=%2 name=%3 model=%4 version=%5")
        .arg(d->address, opt(d->mac), opt(d->name), opt(d->model), opt(d->version));
}

} // namespace

class TestDiscovery : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void parseResponse_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<std::optional<Discovered>>("expected");
        QTest::addColumn<bool>("likelyController");

        const QByteArray ip = QByteArray::fromHex("c0a80101");
        QTest::newRow("address information and host name")
            << kHeader + addressInfo(kMac, ip) + record(0x0B, "udm-pro")
            << std::optional(device("192.168.1.1", "f4:92:bf:01:02:0a", "udm-pro")) << true;
        QTest::newRow("hardware address only: the sender's address")
            << kHeader + record(0x01, kMac) << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a"))
            << false;
        QTest::newRow("short model then model")
            << kHeader + record(0x01, kMac) + record(0x0C, "UDMPRO") + record(0x14, "UDM Pro")
            << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a", std::nullopt, "UDM Pro")) << true;
        QTest::newRow("model then short model")
            << kHeader + record(0x01, kMac) + record(0x14, "UDM Pro") + record(0x0C, "UDMPRO")
            << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a", std::nullopt, "UDMPRO")) << true;
        QTest::newRow("record running past the end: earlier records count")
            << kHeader + addressInfo(kMac, ip) + record(0x03, "7.0.1") + QByteArray::fromHex("0b0032") + "udm"
            << std::optional(device("192.168.1.1", "f4:92:bf:01:02:0a", std::nullopt, std::nullopt, "7.0.1"))
            << false;
        QTest::newRow("NUL, blanks and non-ASCII bytes removed")
            << kHeader + record(0x01, kMac) + record(0x0B, QByteArray(" office\0 ", 9)) +
                   record(0x03, "v4.0.\xc3\xa9"
                                "6 ")
            << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a", "office", std::nullopt, "v4.0.6"))
            << false;
        QTest::newRow("empty text is a value")
            << kHeader + record(0x01, kMac) + record(0x0B, QByteArray("\0", 1))
            << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a", QString())) << false;
        QTest::newRow("access point")
            << kHeader + addressInfo(kMac, QByteArray::fromHex("0a000005")) + record(0x14, "U6-Lite") +
                   record(0x0B, "ap-lobby")
            << std::optional(device("10.0.0.5", "f4:92:bf:01:02:0a", "ap-lobby", "U6-Lite")) << false;
        QTest::newRow("host name marks a gateway")
            << kHeader + record(0x01, kMac) + record(0x0B, "Gateway-Office")
            << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a", "Gateway-Office")) << true;
        QTest::newRow("several interfaces: first hardware address, last IPv4 address")
            << kHeader + record(0x01, kMac) + addressInfo(QByteArray::fromHex("aabbccddeeff"), ip) +
                   addressInfo(QByteArray::fromHex("112233445566"), QByteArray::fromHex("0a000001"))
            << std::optional(device("10.0.0.1", "f4:92:bf:01:02:0a")) << false;
        QTest::newRow("short hardware and address records are skipped")
            << kHeader + record(0x01, kMac.left(5)) + record(0x02, kMac + ip.left(3)) + record(0x0B, "udm")
            << std::optional<Discovered>() << false;
        QTest::newRow("the request itself") << kHeader << std::optional<Discovered>() << false;
        QTest::newRow("shorter than a header")
            << QByteArray::fromHex("0100") << std::optional<Discovered>() << false;
    }

    void parseResponse() {
        QFETCH(QByteArray, datagram);
        QFETCH(std::optional<Discovered>, expected);
        QFETCH(bool, likelyController);

        const auto parsed = Discovery::parseResponse(datagram, QStringLiteral("10.0.0.7"));
        QCOMPARE(describe(parsed), describe(expected));
        QVERIFY(parsed == expected);
        if (parsed)
            QCOMPARE(parsed->isLikelyController(), likelyController);
    }

    void labelAndText() {
        const auto full = device("192.168.1.1", std::nullopt, "udm-pro", "UDM Pro");
        QCOMPARE(full.toString(), QStringLiteral("Discovered(udm-pro @ 192.168.1.1)"));
        QCOMPARE(device("192.168.1.1", std::nullopt, std::nullopt, "UDM Pro").label(),
                 QStringLiteral("UDM Pro"));
        QCOMPARE(device("192.168.1.1", std::nullopt).label(), QStringLiteral("192.168.1.1"));
    }

    // One request, answers keyed by address in first-seen order, and the full listening time.
    void scanAgainstLoopbackResponder() {
        QUdpSocket responder;
        QVERIFY(responder.bind(QHostAddress::LocalHost, 0));
        QList<QByteArray> requests;
        const QList<QByteArray> answers{
            kHeader + addressInfo(kMac, QByteArray::fromHex("c0a80101")) + record(0x0B, "first"),
            kHeader + record(0x01, QByteArray::fromHex("0011223344aa")) + record(0x14, "UCG-Ultra"),
            QByteArray("junk"),
            kHeader + addressInfo(kMac, QByteArray::fromHex("c0a80101")) + record(0x0B, "udm-pro"),
        };
        connect(&responder, &QUdpSocket::readyRead, this, [&] {
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram request = responder.receiveDatagram();
                requests.append(request.data());
                for (const QByteArray &answer : answers)
                    responder.writeDatagram(request.makeReply(answer));
            }
        });

        const Discovery discovery(QHostAddress(QHostAddress::LocalHost), responder.localPort());
        QElapsedTimer clock;
        clock.start();
        const auto found = testing::run(discovery.discover(std::chrono::milliseconds(300)));
        QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));

        QCOMPARE(requests, QList<QByteArray>{QByteArray::fromHex("01000000")});
        QCOMPARE(found.size(), 2);
        QCOMPARE(describe(found[0]), describe(device("192.168.1.1", "f4:92:bf:01:02:0a", "udm-pro")));
        QCOMPARE(describe(found[1]),
                 describe(device("127.0.0.1", "00:11:22:33:44:aa", std::nullopt, "UCG-Ultra")));
    }

    // The real broadcast, sent only inside a private network namespace that has nothing but loopback.
    void broadcastInPrivateNamespace() {
        if (qEnvironmentVariableIsSet(kInNamespace)) {
            const auto interfaces = QNetworkInterface::allInterfaces();
            for (const QNetworkInterface &i : interfaces)
                if (!(i.flags() & QNetworkInterface::IsLoopBack))
                    QFAIL(qPrintable("not in a private namespace: " + i.name()));
            QUdpSocket responder;
            QVERIFY(responder.bind(QHostAddress(QHostAddress::AnyIPv4), Discovery::defaultPort));
            connect(&responder, &QUdpSocket::readyRead, this, [&] {
                while (responder.hasPendingDatagrams()) {
                    const QNetworkDatagram request = responder.receiveDatagram();
                    if (request.data() == Discovery::request())
                        responder.writeDatagram(
                            request.makeReply(kHeader + record(0x01, kMac) + record(0x0B, "udm-se")));
                }
            });
            const auto found = testing::run(Discovery().discover(std::chrono::milliseconds(300)));
            QCOMPARE(found.size(), 1);
            QCOMPARE(found[0].name, std::optional<QString>(QStringLiteral("udm-se")));
            QCOMPARE(found[0].mac, std::optional<QString>(QStringLiteral("f4:92:bf:01:02:0a")));
            return;
        }
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        const QString ip =
            QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
        if (unshare.isEmpty() || ip.isEmpty())
            QSKIP("unshare or ip not available: no private network namespace for the broadcast");
        QProcess probe;
        probe.start(unshare, {"-rn", ip, "link", "set", "lo", "up"});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0)
            QSKIP("network namespaces are not available here; the broadcast is tested only inside one");

        QProcess inner;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kInNamespace), QStringLiteral("1"));
        inner.setProcessEnvironment(env);
        inner.setProcessChannelMode(QProcess::MergedChannels);
        const QString script =
            QStringLiteral("\"$1\" link set lo up && "
                           "\"$1\" route add broadcast 255.255.255.255 dev lo table local src 127.0.0.1 && "
                           "exec \"$2\" broadcastInPrivateNamespace");
        inner.start(unshare, {"-rn", "sh", "-c", script, "sh", ip, QCoreApplication::applicationFilePath()});
        QVERIFY(inner.waitForFinished(60000));
        const QByteArray output = inner.readAll();
        QVERIFY2(inner.exitStatus() == QProcess::NormalExit && inner.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : TestDiscovery::broadcastInPrivateNamespace()"),
                 output.constData());
    }

    void sendFailureFailsTheScan() {
        // An IPv6 target cannot be reached from the IPv4 socket.
        const Discovery discovery{QHostAddress(QHostAddress::LocalHostIPv6)};
        QVERIFY(testing::failureOf<DiscoveryException>(discovery.discover(std::chrono::milliseconds(50))));
    }
};

QTEST_MAIN(TestDiscovery)
#include "test_discovery.moc"
