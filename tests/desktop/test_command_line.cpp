// The command line of the installed program: help and version without a display, and clear
// errors with exit code 2 for what it does not understand.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Runs the built binary as a child process and judges it from outside, by its exit code and what
// it writes to both output streams. The test slots go through run(), which decides whether the
// child can see a display and turns a hang or crash into a code of its own. answers() checks one
// invocation per row of answers_data(), while the other slots compare the help with the manual
// page and start a copy of the binary on its own.
class TestCommandLine : public QObject {
    Q_OBJECT

    struct Run {
        // -1 marks a run that crashed or was killed, so it can't be mistaken for the 0, 1 or 2 the
        // tests expect.
        int code = -1;
        QString out;
        QString err;
    };

    static Run run(const QStringList &arguments, bool withDisplay, const QString &program = QStringLiteral(QUORVEL_BINARY)) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With a display wanted, the child inherits the test's environment unchanged. Otherwise
        // all three variables must go, since any one left could still lead Qt to a platform.
        if (!withDisplay) {
            for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QString::fromLatin1(name));
        }
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // A child still running after 20 seconds is killed. The second wait lets QProcess record
        // how it ended before exitStatus() is read below.
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

private Q_SLOTS:
    // A default QString() in stdoutHas or stderrHas demands nothing, because contains() accepts an
    // empty string.
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withDisplay");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdoutHas");
        QTest::addColumn<QString>("stderrHas");
        QTest::addColumn<QString>("neverShown");

        QTest::newRow("help without a display") << QStringList{QStringLiteral("--help")} << false << 0
                                                << QStringLiteral("Usage: ") << QString() << QString();
        // The literals are joined at compile time, so the version macro must be a string literal.
        // The newline pins the end: an expected 1.2 would not match a printed 1.2.3.
        QTest::newRow("version without a display") << QStringList{QStringLiteral("--version")} << false << 0
                                                   << QStringLiteral("Quorvel " QUORVEL_VERSION "\n") << QString()
                                                   << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << true << 2 << QString()
                                        << QStringLiteral("Unknown option 'frobnicate'") << QString();
        QTest::newRow("unknown option among good ones")
            << QStringList{QStringLiteral("--demo"), QStringLiteral("--nope")} << true << 2 << QString()
            << QStringLiteral("Unknown option 'nope'") << QString();
        // Without a display the refusal still comes first, and Qt's own options are not refused.
        QTest::newRow("unknown option without a display")
            << QStringList{QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--frobnicate")} << false
            << 2 << QString() << QStringLiteral("Unknown option 'frobnicate'") << QStringLiteral("'style'");
        // The value of -platform must not count as a link. Neither a nor b is a valid link, yet
        // the expected error concerns their number, so the count is reported ahead of the form.
        QTest::newRow("link problem without a display")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("a"),
                           QStringLiteral("b")}
            << false << 2 << QString() << QStringLiteral("Only one link") << QStringLiteral("offscreen");
        QTest::newRow("missing value") << QStringList{QStringLiteral("--size")} << true << 2 << QString()
                                       << QStringLiteral("Missing value after '--size'") << QString();
        // The refused argument is not echoed: a mistyped share link carries API keys.
        QTest::newRow("not a share link")
            << QStringList{QStringLiteral("https://example.net/profile?k=SECRET-KEY")} << true << 2 << QString()
            << QStringLiteral("not a quorvel:// link") << QStringLiteral("SECRET-KEY");
        // SECRET is the common start of both keys, so one search covers SECRET1 and SECRET2.
        QTest::newRow("two links") << QStringList{QStringLiteral("quorvel://profile?v=2&n=A&c=SECRET1"),
                                                  QStringLiteral("quorvel://profile?v=2&n=B&c=SECRET2")}
                                   << true << 2 << QString() << QStringLiteral("Only one link") << QStringLiteral("SECRET");
        // Screenshots are staged by a tool of the build tree; the program knows nothing of them.
        QTest::newRow("no screenshot staging")
            << QStringList{QStringLiteral("--screenshot"), QStringLiteral("shot.png")} << true << 2 << QString()
            << QStringLiteral("Unknown option 'screenshot'") << QString();
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withDisplay);
        QFETCH(int, exitCode);
        QFETCH(QString, stdoutHas);
        QFETCH(QString, stderrHas);
        QFETCH(QString, neverShown);
        const Run result = run(arguments, withDisplay);
        QCOMPARE(result.code, exitCode);
        QVERIFY2(result.out.contains(stdoutHas), qPrintable(result.out));
        QVERIFY2(result.err.contains(stderrHas), qPrintable(result.err));
        if (exitCode == 2)
            QVERIFY2(result.err.contains(QStringLiteral("--help")), qPrintable(result.err));
        // The guard is needed because an empty string is found in any text, which would fail the
        // rows that forbid nothing.
        if (!neverShown.isEmpty())
            QVERIFY(!result.out.contains(neverShown) && !result.err.contains(neverShown));
    }

    /** Every option in the help carries a description, and the link argument is explained. */
    void helpDescribesEveryOption() {
        const Run result = run({QStringLiteral("--help")}, false);
        QCOMPARE(result.code, 0);
        const QStringList lines = result.out.split(QLatin1Char('\n'));
        // This matches a whole line, not a part of one. A missing heading gives -1, and the loop
        // would then start at the top of the help.
        const qsizetype start = lines.indexOf(QStringLiteral("Options:"));
        QVERIFY(start >= 0);
        // Group 1 is the option's names, up to a gap of two or more spaces, and group 2 the
        // description. For example, "  -h, --help  Show help" gives "-h, --help" and "Show help".
        // An option without a description still matches, with group 2 empty, so the check below
        // can catch it.
        const QRegularExpression entry(QStringLiteral("^  (-\\S.*?)(?:\\s{2,}(\\S.*))?$"));
        QStringList options;
        // The first empty line ends the options, which keeps later sections out of the list.
        for (qsizetype i = start + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
            const auto match = entry.match(lines[i]);
            if (!match.hasMatch())
                continue; // the continuation of a long description
            options << match.captured(1);
            QVERIFY2(!match.captured(2).trimmed().isEmpty(), qPrintable(lines[i]));
        }
        // These known names also prove that the parsing found something; with an empty list the
        // loop over options below would pass without checking anything.
        for (const char *expected : {"--help", "--version", "--demo", "--self-test"})
            QVERIFY2(options.join(QLatin1Char(' ')).contains(QLatin1String(expected)), expected);
        QVERIFY(result.out.contains(QRegularExpression(QStringLiteral("\\n  link\\s+A profile share link"))));

        // The manual page describes the same options.
        QFile manual(QStringLiteral(QUORVEL_MAN_PAGE));
        QVERIFY(manual.open(QIODevice::ReadOnly));
        // Manual pages write a hyphen as \-, so dropping the backslashes turns \-\-demo into
        // --demo.
        const QString page = QString::fromUtf8(manual.readAll()).remove(QLatin1Char('\\'));
        const QRegularExpression longName(QStringLiteral("--[a-z-]+"));
        for (const QString &option : std::as_const(options))
            for (auto it = longName.globalMatch(option); it.hasNext();) {
                const QString name = it.next().captured();
                // The name must stand alone: --demo-mode does not count as a mention of --demo.
                // Space, a quote or the start of the page must precede it, so an inline \fB
                // directly before the name, reduced to fB by now, would hide it.
                const QRegularExpression mention(QStringLiteral("(^|[\\s\"])") + QRegularExpression::escape(name) +
                                                 QStringLiteral("(?![a-z-])"));
                QVERIFY2(page.contains(mention), qPrintable(name));
            }
        // And no option the program does not have.
        const QString described = options.join(QLatin1Char(' ')) + QLatin1Char(' ');
        // The trailing space added to the list lets its last option match too. A long name in the
        // help must be followed by a space, as before a value, or end its entry; one followed by a
        // comma would not be found.
        for (auto it = longName.globalMatch(page); it.hasNext();) {
            const QString name = it.next().captured();
            QVERIFY2(described.contains(name + QLatin1Char(' ')), qPrintable(name));
        }
    }

    /**
     * The program alone, without its application module (a broken installation): the command line
     * is still answered, and a start says what is missing and fails instead of hanging on an
     * empty window.
     */
    void withoutTheApplicationModule() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("quorvel"));
        // QFile::copy also copies the permissions, so the copy can be executed. It is alone in the
        // temporary directory, which is removed with dir.
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_BINARY), program));
        QCOMPARE(run({QStringLiteral("--version")}, false, program).code, 0);
        const Run start = run({QStringLiteral("--preview")}, true, program);
        // 1 sets a failed start apart from a refused command line, which gives 2, and from a hang,
        // which run() would report as -1.
        QCOMPARE(start.code, 1);
        QVERIFY2(start.err.contains(QStringLiteral("application module could not be loaded")), qPrintable(start.err));
    }
};

// The test itself runs on a QCoreApplication and needs no display; only the rows and starts that
// ask for one depend on it.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
