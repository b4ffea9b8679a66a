/*
 * Defines the program's command line and decides from it, before a display is needed, whether
 * start-up goes on. One parser collects the options and is then parsed twice: on the raw arguments
 * to answer help and version, and on those without Qt's own to find mistakes. An empty result
 * means carry on, a number is the exit code. The application's options have to be added before the
 * help is answered, or the help text would lack them and the check would refuse them as unknown.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>

#include <cstdio>

namespace quorvel {

namespace {

// Counted in QString's UTF-16 units after trimming: 65536 still passes, 65537 does not.
constexpr qsizetype kMaxLinkLength = 64 * 1024;

// The same object adds the option and later asks whether it was set, so the two uses cannot differ
// in their names.
const QCommandLineOption &helpOption() {
    static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")},
                                           QStringLiteral("Show this help and exit."));
    return option;
}

const QCommandLineOption &versionOption() {
    static const QCommandLineOption option({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Show the version and exit."));
    return option;
}

/**
 * The arguments without the options the Qt application object takes for itself (-platform,
 * -style, ...), as it will strip them, so the rest can be checked before there is a display.
 */
QStringList withoutQtOptions(const QStringList &arguments) {
    // The value of these may be the next argument. It has to go with the option, or it would be
    // left as a positional argument and refused as not being a link.
    static const QStringList withValue{
        QStringLiteral("platform"),  QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),    QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("session"),         QStringLiteral("display"),
        QStringLiteral("name"),      QStringLiteral("style"),              QStringLiteral("stylesheet"),
        QStringLiteral("geometry"),  QStringLiteral("title"),              QStringLiteral("visual"),
        QStringLiteral("ncols"),     QStringLiteral("cmap")};
    // Nothing after these is skipped. A joined form such as -qmljsdebugger=x is one argument and
    // is dropped whole.
    static const QStringList flags{QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
                                   QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("testability"),
                                   QStringLiteral("qmljsdebugger")};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // What follows "--" is positional even if it looks like an option. The marker itself is
        // kept, so the parser reads the rest the same way.
        if (i > 0 && argument == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        QString name = argument;
        // The first entry is the program name, which the parser expects there and skips. Arguments
        // without a dash are links or values of the application's options, such as "dark" after
        // --theme.
        if (i == 0 || !name.startsWith(QLatin1Char('-'))) {
            kept << argument;
            continue;
        }
        // One dash or two make no difference here: -style=fusion and --style=fusion both become
        // "style".
        name.remove(0, name.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const QString bare = equals < 0 ? name : name.left(equals);
        if (flags.contains(bare))
            continue;
        // From "quorvel -style fusion --demo" this leaves "quorvel --demo"; with -style=fusion the
        // next argument stays. If the option comes last, the index moves past the end and the loop
        // finishes.
        if (withValue.contains(bare)) {
            if (equals < 0)
                ++i; // its value follows
            continue;
        }
        // Unknown options are kept on purpose, so that the parser can report them.
        kept << argument;
    }
    return kept;
}

// Reads argv directly, because QCoreApplication::arguments() needs an application object and there
// is none yet.
QStringList rawArguments(int argc, char *argv[]) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

} // namespace

bool isShareLink(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxLinkLength)
        return false;
    const QUrl url(trimmed, QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1String("quorvel"), Qt::CaseInsensitive) == 0;
}

// Values are taken as text and not checked here or by the parser: "--theme blue" parses without an
// error.
void addApplicationOptions(QCommandLineParser &parser) {
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
                                      QStringLiteral("Load every screen once and exit; fails on any QML problem."));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("Force the light or dark theme."),
                                   QStringLiteral("light|dark"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Initial window size."),
                                  QStringLiteral("WIDTHxHEIGHT"));
    const QCommandLineOption preview(QStringLiteral("preview"),
                                     QStringLiteral("Run with sample profiles in memory (nothing is stored)."));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Run against a simulated controller on 127.0.0.1 with stores in memory."));
    const QCommandLineOption demoVouchers(
        QStringLiteral("demo-vouchers"),
        QStringLiteral("With --demo: the simulated controller has one site with this many vouchers."),
        QStringLiteral("count"));
    parser.addOptions({selfTest, theme, size, preview, demo, demoVouchers});
}

std::optional<int> answerHelpOrVersion(QCommandLineParser &parser, int argc, char *argv[]) {
    parser.setApplicationDescription(
        QStringLiteral("Quorvel for UniFi: hand out guest WiFi vouchers from your network controllers."));
    parser.addOption(helpOption());
    parser.addOption(versionOption());
    parser.addPositionalArgument(QStringLiteral("link"),
                                 QStringLiteral("A profile share link (quorvel://profile?...) to open for import."),
                                 QStringLiteral("[link]"));
    // Unknown options do not matter here: Qt's own (-platform, -style) are still among them.
    parser.parse(rawArguments(argc, argv));
    // Asked before the version, so help wins when both are given.
    if (parser.isSet(helpOption())) {
        // Without an application object the parser cannot name the program itself.
        QString help = parser.helpText();
        help.replace(QLatin1String("<executable_name>"), QCoreApplication::applicationName().toLower());
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(versionOption())) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    // What is wrong with the rest is said now: without a display the application object would
    // end the process before a word of it.
    if (const auto code = rejectInvalidArguments(parser, withoutQtOptions(rawArguments(argc, argv))))
        return code;
    // The parser now holds the result of the filtered arguments, no longer that of the raw ones.
    return std::nullopt;
}

std::optional<int> rejectInvalidArguments(QCommandLineParser &parser, const QStringList &arguments) {
    QString problem;
    // Each parse replaces the result of the one before, so this can run again on another list, as
    // start-up does once the application object exists.
    if (!parser.parse(arguments)) {
        problem = parser.errorText();
    } else {
        const QStringList positional = parser.positionalArguments();
        // The count comes first, so two valid links are refused as well; no link at all is fine.
        if (positional.size() > 1)
            problem = QStringLiteral("Only one link can be opened at a time.");
        else if (positional.size() == 1 && !isShareLink(positional.first()))
            // The argument itself is not repeated: a mistyped link may hold an API key.
            problem = QStringLiteral("The argument is not a quorvel:// link.");
    }
    if (problem.isEmpty())
        return std::nullopt;
    const QString program = QCoreApplication::applicationName().toLower();
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", qPrintable(program), qPrintable(problem),
                 qPrintable(program));
    return 2;
}

// Skips whatever is not a link without a message and keeps order and duplicates. The links come
// back trimmed, since the test accepts surrounding spaces.
QStringList shareLinks(const QStringList &positionalArguments) {
    QStringList links;
    for (const QString &argument : positionalArguments)
        if (isShareLink(argument))
            links << argument.trimmed();
    return links;
}

} // namespace quorvel
