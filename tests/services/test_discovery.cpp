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

// Registers the optional type with Qt's meta-type system, through which addColumn and QFETCH store
// and fetch table cells. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(std::optional<Discovered>)

namespace {

// Builds type, length and value, with the length in two bytes, high byte first. record(0x0B,
// "udm-pro") gives 0b 00 07 and then the seven letters. A value above 65535 bytes would not fit
// the length field.
QByteArray record(quint8 type, const QByteArray &value) {
    QByteArray r;
    r.append(char(type));
    r.append(char((value.size() >> 8) & 0xFF));
    r.append(char(value.size() & 0xFF));
    return r + value;
}

// Version 1, command 0, length 0. The tables put records after it without adjusting the length, so
// they expect the parser to read records even where the header announces none. The same four bytes
// are the scan's first request.
const QByteArray kHeader = QByteArray::fromHex("01000000");
// Set only for the child process that broadcastInPrivateNamespace starts; its presence selects the
// branch that really broadcasts.
const char *const kInNamespace = "QUORVEL_DISCOVERY_NETNS";
const QByteArray kMac = QByteArray::fromHex("f492bf01020a");

// Six bytes of hardware address followed by four of IPv4 address, so a complete value is ten bytes
// long.
QByteArray addressInfo(const QByteArray &mac, const QByteArray &ipv4) {
    return record(0x02, mac + ipv4);
}

// Leaves consoleEcho at its default. Arguments that are left out stay unset, which is not the same
// as an empty text.
Discovered device(QString address, std::optional<QString> mac, std::optional<QString> name = std::nullopt,
                  std::optional<QString> model = std::nullopt,
                  std::optional<QString> version = std::nullopt) {
    return Discovered{std::move(address), std::move(mac), std::move(name), std::move(model),
                      std::move(version)};
}

/** A console known only from its bare echo. */
Discovered echoOf(QString address) {
    Discovered d;
    d.address = std::move(address);
    d.consoleEcho = true;
    return d;
}

/** One answer: version, command, the records' length (big-endian) and the records. */
QByteArray answer(quint8 version, quint8 command, const QByteArray &records) {
    // Unlike kHeader, this header carries the true length: a 9-byte and a 10-byte record give 19,
    // written as 00 13.
    QByteArray a;
    a.append(char(version));
    a.append(char(command));
    a.append(char((records.size() >> 8) & 0xFF));
    a.append(char(records.size() & 0xFF));
    return a + records;
}

// Big-endian, so 86400 becomes 00 01 51 80. The buffer starts uninitialized because the loop
// writes each of its four bytes.
QByteArray u32(quint32 v) {
    QByteArray b(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (24 - 8 * i)) & 0xFF);
    return b;
}

// Turns a result into one line, so that a failed QCOMPARE shows the differing field instead of
// only saying that two values differ.
QString describe(const std::optional<Discovered> &d) {
    if (!d)
        return QStringLiteral("nothing");
    // An unset field prints as a dash and an empty text as a pair of quotes, which keeps the two
    // apart in the comparison.
    const auto opt = [](const std::optional<QString> &v) {
        return v ? QLatin1Char('"') + *v + QLatin1Char('"') : QStringLiteral("-");
    };
    // One arg() call with several strings replaces the markers in a single pass, so a percent sign
    // inside a device name is not taken for a marker.
    return QStringLiteral("%1 mac=%2 name=%3 model=%4 version=%5%6")
        .arg(d->address, opt(d->mac), opt(d->name), opt(d->model), opt(d->version),
             d->consoleEcho ? QStringLiteral(" echo") : QString());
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
        // A 0x01 record holds a hardware address and no IPv4 address, so the sender's address has
        // to fill the gap.
        QTest::newRow("hardware address only: the sender's address")
            << kHeader + record(0x01, kMac) << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a"))
            << false;
        // Types 0x0C and 0x14 both fill the model, and the later record wins. This row and the
        // next swap their order to show that neither type has priority.
        QTest::newRow("short model then model")
            << kHeader + record(0x01, kMac) + record(0x0C, "UDMPRO") + record(0x14, "UDM Pro")
            << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a", std::nullopt, "UDM Pro")) << true;
        QTest::newRow("model then short model")
            << kHeader + record(0x01, kMac) + record(0x14, "UDM Pro") + record(0x0C, "UDMPRO")
            << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a", std::nullopt, "UDMPRO")) << true;
        // The last record announces 0x0032, that is 50 bytes, but only three follow. It is
        // dropped, so the name stays unset while address and version are kept.
        QTest::newRow("record running past the end: earlier records count")
            << kHeader + addressInfo(kMac, ip) + record(0x03, "7.0.1") + QByteArray::fromHex("0b0032") + "udm"
            << std::optional(device("192.168.1.1", "f4:92:bf:01:02:0a", std::nullopt, std::nullopt, "7.0.1"))
            << false;
        // The explicit size 9 keeps the NUL and the blank behind it in the value. The version
        // literal is split in two because the digit 6 directly after \xa9 would be read as part of
        // the hex escape.
        QTest::newRow("NUL, blanks and non-ASCII bytes removed")
            << kHeader + record(0x01, kMac) + record(0x0B, QByteArray(" office\0 ", 9)) +
                   record(0x03, "v4.0.\xc3\xa9"
                                "6 ")
            << std::optional(device("10.0.0.7", "f4:92:bf:01:02:0a", "office", std::nullopt, "v4.0.6"))
            << false;
        // The single NUL is removed and an empty name remains. It must come out as set but empty,
        // not as missing.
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
        // One hardware address has five bytes instead of six, one address value nine instead of
        // ten. The valid name alone does not make a device, so nothing is returned.
        QTest::newRow("short hardware and address records are skipped")
            << kHeader + record(0x01, kMac.left(5)) + record(0x02, kMac + ip.left(3)) + record(0x0B, "udm")
            << std::optional<Discovered>() << false;
        // Exactly the four header bytes, with no records. This is the one accepted answer without
        // a hardware address.
        QTest::newRow("the bare echo: a console at the sender's address")
            << kHeader << std::optional(echoOf("10.0.0.7")) << true;
        // Only the first version's bare header counts as an echo; the second version's yields
        // nothing.
        QTest::newRow("an empty second-version answer")
            << QByteArray::fromHex("02080000") << std::optional<Discovered>() << false;
        QTest::newRow("shorter than a header")
            << QByteArray::fromHex("0100") << std::optional<Discovered>() << false;
    }

    void parseResponse() {
        QFETCH(QByteArray, datagram);
        QFETCH(std::optional<Discovered>, expected);
        QFETCH(bool, likelyController);

        const auto parsed = Discovery::parseResponse(datagram, QStringLiteral("10.0.0.7"));
        // The text comparison comes first for its readable message; the equality check after it
        // covers the type's own operator.
        QCOMPARE(describe(parsed), describe(expected));
        QVERIFY(parsed == expected);
        // Rows that expect nothing have no object to ask, so their likelyController value is not
        // checked.
        if (parsed)
            QCOMPARE(parsed->isLikelyController(), likelyController);
    }

    // Answers as the devices send them, byte for byte, read as the scan reads them.
    void deviceAnswers_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("fromOwnSocket");
        QTest::addColumn<std::optional<Discovered>>("expected");
        QTest::addColumn<bool>("likelyController");

        const QByteArray cameraMac = QByteArray::fromHex("7483c2a1b2c3");
        // The 0x0A and 0x10 records have no counterpart in the expected result and must not
        // disturb the fields around them. With no 0x14 record, the model comes from 0x0C.
        QTest::newRow("camera")
            << answer(1, 0, record(0x02, cameraMac + QByteArray::fromHex("c0a8010e")) + record(0x01, cameraMac) +
                                record(0x0A, u32(86400)) + record(0x0B, "Camera-Entrance") +
                                record(0x0C, "UVC G3 Flex") +
                                record(0x03, "UVC.S2L.v4.30.0.67.d4f1b2c.201130.0110") + record(0x10, "\xe2\x41"))
            << QStringLiteral("192.168.1.14") << false
            << std::optional(device("192.168.1.14", "74:83:c2:a1:b2:c3", "Camera-Entrance", "UVC G3 Flex",
                                    "UVC.S2L.v4.30.0.67.d4f1b2c.201130.0110"))
            << false;
        const QByteArray bridgeMac = QByteArray::fromHex("245a4c0a0b0c");
        QTest::newRow("bridge: two interfaces, essid and wireless mode")
            << answer(1, 0, record(0x02, bridgeMac + QByteArray::fromHex("0a0a0002")) +
                                record(0x02, QByteArray::fromHex("265a4c0a0b0c") + QByteArray::fromHex("c0a80114")) +
                                record(0x01, bridgeMac) + record(0x0A, u32(1234567)) + record(0x0B, "bridge-barn") +
                                record(0x0C, "NBE-5AC-Gen2") + record(0x0D, "barn-link") +
                                record(0x0E, QByteArray::fromHex("03")) + record(0x14, "NanoBeam 5AC Gen2") +
                                record(0x03, "WA.ar934x.v8.7.11.46972.220614.0420"))
            << QStringLiteral("10.10.0.2") << false
            << std::optional(device("192.168.1.20", "24:5a:4c:0a:0b:0c", "bridge-barn", "NanoBeam 5AC Gen2",
                                    "WA.ar934x.v8.7.11.46972.220614.0420"))
            << false;
        // The same bytes as the scan's own first request further down. With fromOwnSocket false
        // they mean a console, with true they mean nothing.
        QTest::newRow("console echo from its port 10001")
            << QByteArray::fromHex("01000000") << QStringLiteral("192.168.1.1") << false
            << std::optional(echoOf("192.168.1.1")) << true;
        const QByteArray consoleMac = QByteArray::fromHex("e43883a0b1c2");
        // Here 0x15 supplies the model and 0x16 the version, in place of the types used by the
        // first-version answers above.
        QTest::newRow("console answering the second version")
            << answer(2, 6, record(0x01, consoleMac) + record(0x02, consoleMac + QByteArray::fromHex("c0a80101")) +
                                record(0x0A, u32(352800)) + record(0x0B, "Cafe-Router") +
                                record(0x15, "UDMPROMAX") + record(0x16, "4.1.13") +
                                record(0x17, QByteArray::fromHex("00")) + record(0x13, "E43883A0B1C2"))
            << QStringLiteral("192.168.1.1") << false
            << std::optional(device("192.168.1.1", "e4:38:83:a0:b1:c2", "Cafe-Router", "UDMPROMAX", "4.1.13"))
            << true;
        QTest::newRow("the scan's own first request") << QByteArray::fromHex("01000000")
                                                      << QStringLiteral("192.168.1.50") << true
                                                      << std::optional<Discovered>() << false;
        QTest::newRow("the scan's own second request") << QByteArray::fromHex("02080000")
                                                       << QStringLiteral("192.168.1.50") << true
                                                       << std::optional<Discovered>() << false;
        // Five bytes: the header and one stray zero. An echo has to match in full length, and one
        // byte is too short to form a record.
        QTest::newRow("an echo of another length is no console")
            << QByteArray::fromHex("0100000000") << QStringLiteral("192.168.1.1") << false
            << std::optional<Discovered>() << false;
    }

    void deviceAnswers() {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, sender);
        QFETCH(bool, fromOwnSocket);
        QFETCH(std::optional<Discovered>, expected);
        QFETCH(bool, likelyController);

        // The flag is passed in rather than worked out from the address, so the rows can test it
        // without opening a socket.
        const auto parsed = Discovery::parseResponse(datagram, sender, fromOwnSocket);
        QCOMPARE(describe(parsed), describe(expected));
        QVERIFY(parsed == expected);
        if (parsed)
            QCOMPARE(parsed->isLikelyController(), likelyController);
    }

    // Whichever of a console's two answers comes first, the device keeps every field either gave.
    void answersOfOneAddressMerge() {
        // The receiver is the earlier answer and the argument the later one. The two share no
        // field except the address, so both orders must give the same result.
        const Discovered echo = echoOf("192.168.1.1");
        const Discovered described = device("192.168.1.1", "e4:38:83:a0:b1:c2", "Cafe-Router", "UDMPROMAX");
        Discovered both = described;
        both.consoleEcho = true;
        QCOMPARE(describe(echo.mergedWith(described)), describe(both));
        QCOMPARE(describe(described.mergedWith(echo)), describe(both));
        // A later value replaces an earlier one.
        QCOMPARE(*described.mergedWith(device("192.168.1.1", std::nullopt, "udm-se")).name, QStringLiteral("udm-se"));
    }

    // The label falls back from name to model to address. The first object has both a name and a
    // model, which shows that the name is preferred; toString puts the label before the address.
    void labelAndText() {
        const auto full = device("192.168.1.1", std::nullopt, "udm-pro", "UDM Pro");
        QCOMPARE(full.toString(), QStringLiteral("Discovered(udm-pro @ 192.168.1.1)"));
        QCOMPARE(device("192.168.1.1", std::nullopt, std::nullopt, "UDM Pro").label(),
                 QStringLiteral("UDM Pro"));
        QCOMPARE(device("192.168.1.1", std::nullopt).label(), QStringLiteral("192.168.1.1"));
    }

    // One request of each version, answers keyed by address in first-seen order, a console's two
    // answers merged, and the full listening time.
    void scanAgainstLoopbackResponder() {
        QUdpSocket responder;
        // Port 0 lets the system choose a free port, which is handed to the scan below; a fixed
        // one could clash with another program.
        QVERIFY(responder.bind(QHostAddress::LocalHost, 0));
        // A console at another address of this machine: the echo, then its records.
        QUdpSocket console;
        QVERIFY(console.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        QList<QByteArray> requests;
        const QList<QByteArray> answers{
            kHeader + addressInfo(kMac, QByteArray::fromHex("c0a80101")) + record(0x0B, "first"),
            kHeader + record(0x01, QByteArray::fromHex("0011223344aa")) + record(0x14, "UCG-Ultra"),
            QByteArray("junk"),
            kHeader + addressInfo(kMac, QByteArray::fromHex("c0a80101")) + record(0x0B, "udm-pro"),
        };
        connect(&responder, &QUdpSocket::readyRead, this, [&] {
            // Several datagrams may be waiting behind one signal, and Qt does not emit readyRead
            // again while earlier ones remain unread, so the loop empties the queue.
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram request = responder.receiveDatagram();
                requests.append(request.data());
                if (request.data() == Discovery::request()) {
                    for (const QByteArray &answer : answers)
                        responder.writeDatagram(request.makeReply(answer));
                    // Sent after the responder's answers, which makes the console the third
                    // address seen. Writing from its own socket gives the datagram the sender
                    // 127.0.0.2.
                    console.writeDatagram(Discovery::request(), request.senderAddress(), request.senderPort());
                } else {
                    console.writeDatagram(answer(2, 6, record(0x01, kMac) + record(0x15, "UCG-Max")),
                                          request.senderAddress(), request.senderPort());
                }
            }
        });

        const Discovery discovery(QHostAddress(QHostAddress::LocalHost), responder.localPort());
        QElapsedTimer clock;
        clock.start();
        const auto found = testing::run(discovery.discover(std::chrono::milliseconds(300)));
        // The answers arrive almost at once, so a scan that stopped at the first quiet moment
        // would end well before 300 ms and fail here.
        QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));

        // Comparing the whole list also fixes the order and rules out a repeated request.
        QCOMPARE(requests, (QList<QByteArray>{QByteArray::fromHex("01000000"), QByteArray::fromHex("02080000")}));
        // Six datagrams reach the scan: one is junk and two pairs merge, which leaves three
        // devices.
        QCOMPARE(found.size(), 3);
        QCOMPARE(describe(found[0]), describe(device("192.168.1.1", "f4:92:bf:01:02:0a", "udm-pro")));
        QCOMPARE(describe(found[1]),
                 describe(device("127.0.0.1", "00:11:22:33:44:aa", std::nullopt, "UCG-Ultra")));
        // The echo supplies only the flag and the second answer only hardware address and model,
        // so this result exists only if both were merged.
        Discovered expectedConsole = device("127.0.0.2", "f4:92:bf:01:02:0a", std::nullopt, "UCG-Max");
        expectedConsole.consoleEcho = true;
        QCOMPARE(describe(found[2]), describe(expectedConsole));
        QVERIFY(found[2].isLikelyController());
    }

    // Requests that come back to the scan's own socket are not devices.
    void ownRequestsAreIgnored() {
        quint16 port = 0;
        {
            // Borrows a free port number from the system. The inner block closes the socket again,
            // so the scan can bind that port itself.
            QUdpSocket probe;
            QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
            port = probe.localPort();
        }
        // Target port and own port are the same, so on loopback both requests land back on the
        // sending socket. Taken for an answer, the first would look like a console's echo and the
        // count would be 1.
        const Discovery discovery(QHostAddress(QHostAddress::LocalHost), port, port);
        const auto found = testing::run(discovery.discover(std::chrono::milliseconds(200)));
        QCOMPARE(found.size(), 0);
    }

    // The real broadcast, sent only inside a private network namespace that has nothing but loopback.
    void broadcastInPrivateNamespace() {
        // This slot runs twice: the parent skips this block and starts the same program in a new
        // namespace, where the variable is set and the block runs.
        if (qEnvironmentVariableIsSet(kInNamespace)) {
            const auto interfaces = QNetworkInterface::allInterfaces();
            // Checked before anything is sent, so that a variable set by hand on an ordinary
            // machine fails the test instead of broadcasting on a real network.
            for (const QNetworkInterface &i : interfaces)
                if (!(i.flags() & QNetworkInterface::IsLoopBack))
                    QFAIL(qPrintable("not in a private namespace: " + i.name()));
            QUdpSocket responder;
            QVERIFY(responder.bind(QHostAddress(QHostAddress::AnyIPv4), Discovery::defaultPort));
            connect(&responder, &QUdpSocket::readyRead, this, [&] {
                while (responder.hasPendingDatagrams()) {
                    const QNetworkDatagram request = responder.receiveDatagram();
                    // A console: the bare echo from port 10001, then its records.
                    if (request.data() == Discovery::request())
                        responder.writeDatagram(request.makeReply(Discovery::request()));
                    else if (request.data() == Discovery::requestV2())
                        responder.writeDatagram(request.makeReply(
                            answer(2, 6, record(0x01, kMac) + record(0x0B, "udm-se") + record(0x15, "UDMSE"))));
                }
            });
            // A default-constructed Discovery uses the real target and port. The temporary lives
            // until the full expression ends, so it outlasts the scan that run waits for.
            const auto found = testing::run(Discovery().discover(std::chrono::milliseconds(300)));
            // Both answers come from one address and must merge: name, model and hardware address
            // from the second, the echo flag from the first.
            QCOMPARE(found.size(), 1);
            QCOMPARE(found[0].name, std::optional<QString>(QStringLiteral("udm-se")));
            QCOMPARE(found[0].model, std::optional<QString>(QStringLiteral("UDMSE")));
            QCOMPARE(found[0].mac, std::optional<QString>(QStringLiteral("f4:92:bf:01:02:0a")));
            QVERIFY(found[0].consoleEcho);
            return;
        }
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        // The system directories are named because ip is often installed in an sbin directory that
        // an ordinary user's PATH leaves out.
        const QString ip =
            QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
        if (unshare.isEmpty() || ip.isEmpty())
            QSKIP("unshare or ip not available: no private network namespace for the broadcast");
        QProcess probe;
        // A trial run: -r maps the current user to root and -n opens a new network namespace,
        // where bringing up loopback needs that mapping. Systems that forbid this lead to a skip,
        // not a failure.
        probe.start(unshare, {"-rn", ip, "link", "set", "lo", "up"});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0)
            QSKIP("network namespaces are not available here; the broadcast is tested only inside one");

        QProcess inner;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kInNamespace), QStringLiteral("1"));
        inner.setProcessEnvironment(env);
        // Error output joins the normal output, so a failure message from the shell or from ip
        // also appears in the report below.
        inner.setProcessChannelMode(QProcess::MergedChannels);
        // A new namespace starts with loopback down and no route for the broadcast address, so
        // both are set up first. The && chain stops at the first failure, and exec lets the test
        // program's exit code become that of the whole command.
        const QString script =
            QStringLiteral("\"$1\" link set lo up && "
                           "\"$1\" route add broadcast 255.255.255.255 dev lo table local src 127.0.0.1 && "
                           "exec \"$2\" broadcastInPrivateNamespace");
        // The argument after the script becomes $0, so ip is $1 and this test program is $2.
        inner.start(unshare, {"-rn", "sh", "-c", script, "sh", ip, QCoreApplication::applicationFilePath()});
        QVERIFY(inner.waitForFinished(60000));
        const QByteArray output = inner.readAll();
        QVERIFY2(inner.exitStatus() == QProcess::NormalExit && inner.exitCode() == 0, output.constData());
        // The exit code is also 0 when a test is skipped, so the PASS line is needed as proof that
        // the inner run went through.
        QVERIFY2(output.contains("PASS   : TestDiscovery::broadcastInPrivateNamespace()"),
                 output.constData());
    }

    void sendFailureFailsTheScan() {
        // An IPv6 target cannot be reached from the IPv4 socket.
        const Discovery discovery{QHostAddress(QHostAddress::LocalHostIPv6)};
        // The failure has to surface as a DiscoveryException; an empty list would look like a
        // network without devices.
        QVERIFY(testing::failureOf<DiscoveryException>(discovery.discover(std::chrono::milliseconds(50))));
    }
};

// Supplies main() with the application object whose event loop the sockets rely on. It also
// accepts a test function's name as an argument, which the namespace test uses to run only itself.
QTEST_MAIN(TestDiscovery)
#include "test_discovery.moc"
