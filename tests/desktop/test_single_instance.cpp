// One instance per user: a later start hands its share link to the running window (which opens
// the import's paste dialog with it and imports nothing) and ends; demo runs stay on their own.
#include "app/single_instance.h"
#include "ui/screen_harness.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QtEndian>

#include <csignal>

namespace {

const QString kLink = QStringLiteral("quorvel://profile?v=2&n=Caf%C3%A9+Nord&c=W3sibiI6IkJhciIsImgiOiIxMC4wLjAuMSIsImsiOiJrZXkifV0%3D");

/** The real program with its runtime folder (lock and socket) in `runtime`. */
QProcessEnvironment environmentWith(const QString &runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

int runToEnd(const QStringList &arguments, const QProcessEnvironment &env, QByteArray *out = nullptr) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUORVEL_BINARY), arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    /** A second start with a link reaches the running window: its paste dialog holds the link. */
    void secondStartOpensPasteDialog() {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        UiHarness ui;
        ui.start();
        QVERIFY(ui.waitForHome());
        const auto profilesBefore = ui.controller->state().profiles;

        quorvel::SingleInstance instance(runtime.path());
        QCOMPARE(instance.claim({}), quorvel::SingleInstance::Role::Primary);
        QObject::connect(&instance, &quorvel::SingleInstance::argumentsReceived, ui.window,
                         [&ui](const QStringList &arguments) { quorvel::openForwarded(ui.window, ui.shell, arguments); });

        QProcess second;
        second.setProcessEnvironment(environmentWith(runtime.path()));
        second.start(QStringLiteral(QUORVEL_BINARY), {kLink});
        QVERIFY(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        // The screens took the link from the shell model to open the paste dialog.
        QTRY_VERIFY(!ui.shell->hasShareLink());
        if (!QFile::exists(QStringLiteral(":/qt/qml/Quorvel/PasteProfileDialog.qml")))
            QSKIP("the import's paste dialog is not part of the module yet");
        QQuickItem *host = ui.find(QStringLiteral("dialog-host"));
        QVERIFY(host);
        QTRY_COMPARE(host->property("depth").toInt(), 1);
        const auto pages = host->property("pages").value<QVariantList>();
        auto *frame = pages.value(0).value<QQuickItem *>();
        QVERIFY(frame);
        QObject *page = frame->property("page").value<QObject *>();
        QVERIFY(page);
        QCOMPARE(page->property("text").toString(), kLink);
        ui.grab(QStringLiteral("paste-from-link"));
        // Nothing is imported before the user confirms.
        QTest::qWait(300);
        QCOMPARE(ui.controller->state().profiles, profilesBefore);
    }

    /**
     * A link from the command line is there before the screens, and before their page layer,
     * which is built after the first frame: the paste dialog opens with it once the layer is in.
     */
    void linkFromTheCommandLineOpensPasteDialog() {
        if (!QFile::exists(QStringLiteral(":/qt/qml/Quorvel/PasteProfileDialog.qml")))
            QSKIP("the import's paste dialog is not part of the module yet");
        UiHarness ui;
        ui.shareLinks = {kLink};
        ui.start();
        QQuickItem *host = nullptr;
        QTRY_VERIFY((host = ui.find(QStringLiteral("dialog-host"))));
        QTRY_COMPARE(host->property("depth").toInt(), 1);
        QVERIFY(!ui.shell->hasShareLink());
        auto *frame = host->property("pages").value<QVariantList>().value(0).value<QQuickItem *>();
        QVERIFY(frame);
        QObject *page = frame->property("page").value<QObject *>();
        QVERIFY(page);
        QCOMPARE(page->property("text").toString(), kLink);
    }

    /** A link that arrives while the screens are locked waits for the unlock. */
    void linkWaitsForUnlock() {
        UiHarness ui;
        ui.settings->biometricLock = true;
        ui.biometrics->answer = false;
        ui.start();
        QTRY_VERIFY(ui.gate->lockEnabled() && !ui.gate->loading());
        QVERIFY(!ui.gate->unlocked());
        quorvel::openForwarded(ui.window, ui.shell, {kLink});
        QTest::qWait(300);
        QVERIFY(ui.shell->hasShareLink());
        ui.biometrics->answer = true;
        ui.gate->unlock();
        QTRY_VERIFY(ui.gate->unlocked());
        QTRY_VERIFY(!ui.shell->hasShareLink());
    }

    /** Only the message of a later start is read; an oversized or garbled one is dropped. */
    void badMessagesAreDropped() {
        QTemporaryDir runtime;
        quorvel::SingleInstance instance(runtime.path());
        QCOMPARE(instance.claim({}), quorvel::SingleInstance::Role::Primary);
        QSignalSpy received(&instance, &quorvel::SingleInstance::argumentsReceived);
        for (const QByteArray &message :
             {QByteArray("\xff\xff\xff\xff", 4), QByteArray("\x00\x00\x00\x04junk", 8)}) {
            QLocalSocket socket;
            socket.connectToServer(instance.socketPath());
            QVERIFY(socket.waitForConnected(2000));
            socket.write(message);
            QVERIFY(socket.waitForBytesWritten(2000));
            QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
            QCOMPARE(socket.bytesAvailable(), 0);
        }
        QCOMPARE(received.count(), 0);
    }

    /**
     * The real program: a later start forwards and ends with 0, a demo runs on its own, and a
     * crashed instance leaves nothing that blocks the next start. The first instance uses the
     * keychain, so this runs only inside the private session of scripts/test.
     */
    void realProgram() {
        if (qEnvironmentVariable("QUORVEL_PRIVATE_SESSION") != QLatin1String("1"))
            QSKIP("needs the private D-Bus session and keyring of scripts/test");
        QTemporaryDir runtime;
        QProcessEnvironment env = environmentWith(runtime.path());
        QProcessEnvironment primaryEnv = env;
        primaryEnv.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorvel.instance.debug=true"));
        QProcess primary;
        auto stop = qScopeGuard([&primary] {
            primary.kill();
            primary.waitForFinished();
        });
        primary.setProcessEnvironment(primaryEnv);
        primary.setProcessChannelMode(QProcess::SeparateChannels);
        primary.start(QStringLiteral(QUORVEL_BINARY), QStringList{});
        QVERIFY(primary.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath(QStringLiteral("quorvel.socket"))), 20000);

        QCOMPARE(runToEnd({kLink}, env), 0);
        QCOMPARE(runToEnd({}, env), 0);
        QByteArray primaryLog;
        QTRY_VERIFY_WITH_TIMEOUT((primaryLog += primary.readAllStandardError()).contains("handed over"), 5000);
        QCOMPARE(primary.state(), QProcess::Running);

        // A demo is a process of its own: it draws its own window.
        QProcessEnvironment demoEnv = env;
        demoEnv.insert(QStringLiteral("QUORVEL_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        QByteArray out;
        QCOMPARE(runToEnd({QStringLiteral("--demo")}, demoEnv, &out), 0);
        QVERIFY(out.contains("first-frame"));

        // The instance dies without cleaning up: the next start takes over.
        ::kill(pid_t(primary.processId()), SIGKILL);
        QVERIFY(primary.waitForFinished(5000));
        out.clear();
        QCOMPARE(runToEnd({}, demoEnv, &out), 0);
        QVERIFY2(out.contains("first-frame"), out.constData());
    }
};

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
