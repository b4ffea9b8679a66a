/*
 * Runs a throw-away print scheduler for tests and captures what its queues receive. start() builds
 * the folder tree and configuration, launches cupsd and waits until its port accepts a connection;
 * addQueue() then ties a queue to an output file, and waitForDocument() polls that file. The
 * temporary folder, server address and lpadmin path set by start() are used by the later calls, so
 * start() must succeed first.
 */
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

/**
 * A private CUPS scheduler on a free loopback port with its own configuration and spool in a
 * temporary folder, and raw queues whose jobs land unchanged in files. Nothing reaches the
 * machine's own scheduler; `CUPS_SERVER` points the process at this one once it runs.
 */
class PrivateCups {
  public:
    // Stops the scheduler before the members go, so it no longer uses the folder when m_dir
    // deletes it.
    ~PrivateCups() { stop(); }

    /** Starts the scheduler; on failure returns false with the reason in `why` (a test skips then). */
    bool start(QString *why) {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        m_lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty() || m_lpadmin.isEmpty())
            return fail(why, QStringLiteral("CUPS (cupsd, lpadmin) is not installed"));
        if (geteuid() != 0)
            return fail(why, QStringLiteral("a private cupsd needs root here (it drops to the lp user for jobs)"));
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvel-cups-XXXXXX"));
        if (!m_dir->isValid())
            return fail(why, QStringLiteral("no temporary folder"));
        // Setting QUORVEL_KEEP_CUPS_DIR to any non-empty value keeps the folder, with its logs and
        // captured files, for inspection.
        m_dir->setAutoRemove(qEnvironmentVariableIsEmpty("QUORVEL_KEEP_CUPS_DIR"));
        const QString d = m_dir->path();
        // Qt spells permissions as hex digits for owner, user, group and others, so 0x7755 means
        // mode 0755. QTemporaryDir creates the folder for its owner alone, and the lp user must be
        // able to pass through it.
        QFile::setPermissions(d, QFileDevice::Permissions(0x7755));
        quint16 port = 0;
        {
            // Listening on port 0 lets the system pick a free port. The probe must be closed at
            // the end of this block, or cupsd could not bind the same port.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return fail(why, QStringLiteral("no free loopback port"));
            port = probe.serverPort();
        }
        // This also creates bin, which must exist before the links below are placed in it.
        for (const char *sub : {"spool", "spool/tmp", "cache", "state", "log", "out", "ppd", "ssl", "bin/backend"})
            QDir(d).mkpath(QString::fromLatin1(sub));
        // The scheduler's programs, plus a backend that stores each job's document in a file.
        for (const char *sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(sub), d + QStringLiteral("/bin/") + QLatin1String(sub));
        // The backend runs as the lp user, not root, so it needs write access here to create its
        // files.
        QFile::setPermissions(d + QStringLiteral("/out"), QFileDevice::Permissions(0x7777));
        // Authentication is off and the default policy limits no operation, so lpadmin can add
        // queues without a password prompt; access is restricted to loopback.
        write(QStringLiteral("cupsd.conf"),
              "Listen 127.0.0.1:" + QByteArray::number(port) +
                  "\nLogLevel info\nBrowsing No\nDefaultAuthType None\nWebInterface No\n"
                  "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        // Everything the scheduler writes is redirected into the folder. ServerBin points to the
        // bin folder filled above, so the linked system programs and the capture backend are found
        // side by side; only DataDir is the system's own.
        write(QStringLiteral("cups-files.conf"),
              ("ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d + "/spool/tmp\nCacheDir " + d +
               "/cache\nStateDir " + d + "/state\nAccessLog " + d + "/log/access_log\nErrorLog " + d +
               "/log/error_log\nPageLog " + d + "/log/page_log\nServerBin " + d +
               "/bin\nDataDir /usr/share/cups\nPrintcap " + d + "/printcap\nSandboxing Relaxed\n")
                  .toUtf8());
        // Without arguments the script answers device discovery. For a job it strips the scheme
        // from the device URI, so quorvelcapture:/x/out/label.pdf gives /x/out/label.pdf, and
        // copies the sixth argument, or stdin if there is none. Writing to a .part file and
        // renaming it means a reader never sees half a document under the final name.
        write(QStringLiteral("bin/backend/quorvelcapture"),
              "#!/bin/sh\n"
              "[ $# -eq 0 ] && { echo 'direct quorvelcapture \\\"Unknown\\\" \\\"Quorvel test capture\\\"'; exit 0; }\n"
              "out=\"${DEVICE_URI#quorvelcapture:}\"\n"
              "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
        // CUPS runs a backend as root when group and others have no access to it; these
        // permissions keep it running as the ordinary job user.
        QFile::setPermissions(d + QStringLiteral("/bin/backend/quorvelcapture"), QFileDevice::Permissions(0x7555));
        m_cupsd.setProgram(cupsd);
        // With -f the scheduler stays in the foreground, so m_cupsd tracks the real process and
        // can watch and terminate it.
        m_cupsd.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                              QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start();
        if (!m_cupsd.waitForStarted(5000))
            return fail(why, QStringLiteral("cupsd could not be started"));
        m_server = QStringLiteral("127.0.0.1:%1").arg(port);
        QElapsedTimer clock;
        clock.start();
        bool up = false;
        // Ends at the first accepted connection, after about ten seconds, or as soon as cupsd
        // exits, for example over a bad configuration.
        while (!up && clock.elapsed() < 10000 && m_cupsd.state() == QProcess::Running) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            up = socket.waitForConnected(200);
            if (!up)
                QTest::qWait(100);
        }
        if (!up)
            return fail(why, QStringLiteral("private cupsd did not come up: ") + QString::fromLocal8Bit(m_cupsd.readAll()));
        // Set only once the port answers, so a failed start leaves the environment unchanged.
        qputenv("CUPS_SERVER", m_server.toUtf8());
        return true;
    }

    /** Adds a raw queue whose jobs are written to `fileName` in the output folder; its path, or empty. */
    QString addQueue(const QString &name, const QString &fileName, QString *why) {
        const QString out = outPath(fileName);
        QProcess admin;
        // After -p, the -E option enables the queue and makes it accept jobs. The raw model
        // applies no filters, and the output path travels inside the device URI, from which the
        // backend recovers it.
        admin.start(m_lpadmin, {QStringLiteral("-h"), m_server, QStringLiteral("-p"), name, QStringLiteral("-E"),
                                QStringLiteral("-v"), QStringLiteral("quorvelcapture:") + out, QStringLiteral("-m"),
                                QStringLiteral("raw")});
        if (!admin.waitForFinished(15000) || admin.exitCode() != 0) {
            fail(why, QStringLiteral("could not add a queue: ") + QString::fromLocal8Bit(admin.readAllStandardError()));
            return {};
        }
        return out;
    }

    QString outPath(const QString &fileName) const { return m_dir->path() + QStringLiteral("/out/") + fileName; }

    /** Waits (bounded) until a complete PDF document is in `path`; returns it, or empty. */
    static QByteArray waitForDocument(const QString &path, int timeoutMs = 30000) {
        // The PDF end marker decides completeness. At the timeout the bytes last read are returned
        // even without it, so callers must still check the content.
        QElapsedTimer clock;
        clock.start();
        QByteArray printed;
        while (clock.elapsed() < timeoutMs) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) {
                printed = f.readAll();
                if (printed.contains("%%EOF"))
                    return printed;
            }
            QTest::qWait(200);
        }
        return printed;
    }

    /** The end of the scheduler's error log, for failure messages. */
    QString log() const {
        QFile f(m_dir->path() + QStringLiteral("/log/error_log"));
        f.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(f.readAll().right(3000));
    }

    // Does nothing when the scheduler is not running, so a test may call it and the destructor may
    // call it again. It allows five seconds for an orderly exit before killing the process.
    void stop() {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }

  private:
    // The result is false in every case, so start() can report a reason and return in one
    // statement.
    static bool fail(QString *why, const QString &reason) {
        if (why)
            *why = reason;
        return false;
    }
    // `name` is relative to the temporary folder, and any subfolder in it must already exist.
    void write(const QString &name, const QByteArray &text) {
        QFile f(m_dir->path() + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }

    // Null until start() has found the CUPS programs. Declared before m_cupsd, so it is destroyed
    // after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_cupsd;
    QString m_server;
    QString m_lpadmin;
};
