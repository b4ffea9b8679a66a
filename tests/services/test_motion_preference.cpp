/*
 * Checks how the wish for reduced motion is read from desktop settings. The first two tests call
 * single steps with temporary files: KDE's animation factor, and the decision whether GNOME's
 * store is worth asking. The last one covers the complete answer, which depends on environment
 * variables, so it starts this same program again as a child with a prepared environment and reads
 * the word the child prints.
 */
#include "platform/motion_preference.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Three outcomes travel through the table: reduced, not reduced, and no statement at all.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestMotionPreference : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only a factor of 0 means reduced; 0.25 and 2 merely change the speed.
    void kdeAnimationSpeed_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<std::optional<bool>>("reduced");
        QTest::newRow("animations off") << QByteArray("[KDE]\nAnimationDurationFactor=0\n") << std::optional<bool>(true);
        QTest::newRow("slow animations") << QByteArray("[KDE]\nAnimationDurationFactor=2\n") << std::optional<bool>(false);
        QTest::newRow("fast animations") << QByteArray("[KDE]\nAnimationDurationFactor=0.25\n") << std::optional<bool>(false);
        QTest::newRow("not set") << QByteArray("[General]\nColorScheme=Breeze\n") << std::optional<bool>();
        // Must give no answer. Qt's number conversion returns 0 for unreadable text, which would
        // pass for "animations off" if its success were not checked.
        QTest::newRow("not a number") << QByteArray("[KDE]\nAnimationDurationFactor=fast\n") << std::optional<bool>();
    }
    void kdeAnimationSpeed() {
        QFETCH(QByteArray, contents);
        QFETCH(std::optional<bool>, reduced);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("kdeglobals")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing writes out the buffered text before the function under test opens the file by
        // name.
        file.close();
        QCOMPARE(MotionPreference::reducedMotionFromKdeGlobals(file.fileName()), reduced);
    }

    /** GNOME's store is consulted only where something may have been written to it. */
    void gnomeStoreConsultedOnlyWhenWritten_data() {
        QTest::addColumn<QStringList>("userFiles");
        QTest::addColumn<QStringList>("systemFiles");
        QTest::addColumn<QByteArray>("backend");
        QTest::addColumn<bool>("consulted");
        QTest::newRow("nothing written") << QStringList() << QStringList() << QByteArray() << false;
        // A file beside the database is not enough; in the user's directory only dconf/user
        // counts.
        QTest::newRow("other settings only") << QStringList{QStringLiteral("dconf/other")} << QStringList() << QByteArray() << false;
        QTest::newRow("user database") << QStringList{QStringLiteral("dconf/user")} << QStringList() << QByteArray() << true;
        QTest::newRow("administrator's database") << QStringList() << QStringList{QStringLiteral("site")} << QByteArray() << true;
        QTest::newRow("backend chosen") << QStringList() << QStringList() << QByteArray("keyfile") << true;
    }
    void gnomeStoreConsultedOnlyWhenWritten() {
        QFETCH(QStringList, userFiles);
        QFETCH(QStringList, systemFiles);
        QFETCH(QByteArray, backend);
        QFETCH(bool, consulted);
        QTemporaryDir config;
        QTemporaryDir system;
        // Both directories exist in each row, including "nothing written", so a directory alone
        // must not count as a stored value.
        QDir(config.path()).mkpath(QStringLiteral("dconf"));
        QDir(system.path()).mkpath(QStringLiteral("site.d")); // the sources of a database, not one
        // The files stay empty: their presence decides, not their content.
        for (const QString &name : userFiles) {
            QFile f(config.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (const QString &name : systemFiles) {
            QFile f(system.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(MotionPreference::settingsStoreMayHoldValues(config.path(), system.path(), backend), consulted);
    }

    /** The GNOME setting, read through a keyfile settings backend in a child process. */
    void gnomeAnimationSwitch_data() {
        QTest::addColumn<QString>("keyfile");
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("expected");
        QTest::newRow("animations off") << QStringLiteral("enable-animations=false") << QString() << QStringLiteral("reduced");
        QTest::newRow("animations on") << QStringLiteral("enable-animations=true") << QString() << QStringLiteral("full");
        // Only the group heading is written, so the setting's own default applies.
        QTest::newRow("default") << QString() << QString() << QStringLiteral("full");
        QTest::newRow("override wins") << QStringLiteral("enable-animations=false") << QStringLiteral("0")
                                       << QStringLiteral("full");
    }
    void gnomeAnimationSwitch() {
        // The child ends here, before the table is read, so its row does not matter. The parent
        // never sets this variable for itself.
        if (qEnvironmentVariable("MOTION_CHILD") == QLatin1String("1")) {
            std::printf("%s\n", MotionPreference::reducedMotion() ? "reduced" : "full");
            return;
        }
        if (QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                   QStringLiteral("glib-2.0/schemas/gschemas.compiled")).isEmpty())
            QSKIP("no compiled GSettings schemas on this machine");
        QFETCH(QString, keyfile);
        QFETCH(QString, forced);
        QFETCH(QString, expected);
        QTemporaryDir config;
        // GLib's keyfile backend looks for this path below XDG_CONFIG_HOME, which is pointed at
        // the temporary directory further down.
        QDir(config.path()).mkpath(QStringLiteral("glib-2.0/settings"));
        QFile file(config.filePath(QStringLiteral("glib-2.0/settings/keyfile")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[org/gnome/desktop/interface]\n" + keyfile.toUtf8() + "\n");
        file.close();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MOTION_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        // A value inherited from the developer's shell would override the keyfile in each row, so
        // it is removed and set again only where the row asks for it.
        env.remove(QStringLiteral("QUORVEL_REDUCED_MOTION"));
        if (!forced.isEmpty())
            env.insert(QStringLiteral("QUORVEL_REDUCED_MOTION"), forced);
        child.setProcessEnvironment(env);
        // Naming one row makes the child print once; without it the function would run for each
        // row.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("gnomeAnimationSwitch:default")});
        QVERIFY(child.waitForFinished(20000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        // QtTest's own log lines share this output, so the word is searched for together with its
        // line end rather than compared with the whole text.
        QVERIFY2(output.contains(expected + QLatin1Char('\n')), qPrintable(output));
    }
};

// Creates an application object without a GUI, so neither parent nor child needs a display.
QTEST_GUILESS_MAIN(TestMotionPreference)
#include "test_motion_preference.moc"
