// Every operation that handles a credential, run with every logging category on: no API key,
// password, session token, CSRF token or share code may appear in anything the process writes.
#include "../wifi/wifi_flow.h"

#include "models/profile_share.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {

QStringList g_messages;

void captureMessage(QtMsgType, const QMessageLogContext &context, const QString &message) {
    // The HTTP server library logs every request it receives: that is the simulated controller's
    // side of the connection, which the application's log does not contain.
    if (QByteArrayView(context.category ? context.category : "").startsWith("qt.httpserver"))
        return;
    g_messages.append(QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") +
                      message);
}

/** What the process writes to stderr (fprintf, Qt's default handler) while it lives. */
class StderrCapture {
  public:
    StderrCapture() {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QByteArray finish() {
        restore();
        QFile in(m_file.fileName());
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }

  private:
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestNoSecretsInLogs : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyCredentialStaysOutOfTheLog() {
        QCOMPARE(qEnvironmentVariable("QT_LOGGING_RULES"), QStringLiteral("*=true"));
        StderrCapture stderrCapture;
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

        WifiFlow f;
        f.connect(); // with the classic login stored for the WiFi passwords
        const bool connected = f.state().screen == AppScreen::home;
        QCoro::waitFor(f.app->loadVouchers());
        const int listed = int(f.state().allVouchers.size());
        QCoro::waitFor(f.app->createVoucher(CreateVoucherRequest{QStringLiteral("Day pass"), 2, 1440, 1, {}, {}, {}}));
        const int created = int(f.state().created.size());
        f.load(); // classic login, site list, WiFi configurations
        const int networks = int(f.state().wifiNetworks.size());

        // A failing attempt with a wrong key, and a share code passed to another device.
        const QString wrongKey = QStringLiteral("wrong-key-") + f.sim.apiKey().left(12).toUpper();
        QCoro::waitFor(f.app->connect(f.sim.url(), wrongKey, QStringLiteral("Other"), QStringLiteral("other-id")));
        const Profile profile = f.state().profiles.first();
        const QString code = ProfileShare::of(profile, {}).encode();
        QCoro::waitFor(f.app->importSharedProfile(ProfileShare::parse(code)));
        const int profiles = int(f.state().profiles.size());

        qInstallMessageHandler(previous);
        const QString output = g_messages.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                               QString::fromUtf8(stderrCapture.finish());

        QVERIFY(connected);
        QCOMPARE(listed, 1);
        QCOMPARE(created, 2);
        QVERIFY(networks >= 2);
        QCOMPARE(profiles, 2);
        // The capture saw the client's own debug lines, so the categories were on.
        QVERIFY2(output.contains(QLatin1String("quorvel.protocol")), qPrintable(output.left(2000)));

        QMap<QString, QString> secrets{{QStringLiteral("API key"), f.sim.apiKey()},
                                       {QStringLiteral("wrong API key"), wrongKey},
                                       {QStringLiteral("admin password"), f.sim.classicPassword()},
                                       {QStringLiteral("share code"), code},
                                       {QStringLiteral("share code payload"), code.section(QLatin1String("c="), 1)}};
        for (const SimRequest &r : f.sim.requestLog()) {
            if (const auto cookie = r.header("Cookie")) {
                const QString session = QString::fromLatin1(*cookie).section(QLatin1String("TOKEN="), 1).section(QLatin1Char(';'), 0, 0);
                secrets.insert(QStringLiteral("session token"), session);
                if (const auto csrf = UnifiClient::_csrfFromJwt(session))
                    secrets.insert(QStringLiteral("CSRF token"), *csrf);
            }
            if (const auto csrf = r.header("X-CSRF-Token"))
                secrets.insert(QStringLiteral("CSRF header"), QString::fromLatin1(*csrf));
        }
        QVERIFY(secrets.contains(QStringLiteral("session token")));
        QVERIFY(secrets.contains(QStringLiteral("CSRF token")));
        for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) {
            QVERIFY2(it.value().size() >= 8, qPrintable(it.key()));
            const qsizetype at = output.indexOf(it.value());
            QVERIFY2(at < 0, qPrintable(it.key() + QStringLiteral(" in the log: ") + output.mid(std::max<qsizetype>(0, at - 200), 400)));
        }
    }
};

QTEST_GUILESS_MAIN(TestNoSecretsInLogs)
#include "test_no_secrets_in_logs.moc"
