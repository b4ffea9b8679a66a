#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace quorvel {

/** A profile share link handed to the application: the scheme "quorvel", at most 64 KiB. */
bool isShareLink(const QString &text);

/**
 * Adds the application's own options (self-test, theme, size, preview, demo, demo-vouchers); the
 * application reads them back by name.
 */
void addApplicationOptions(QCommandLineParser &parser);

/**
 * Adds "--help", "--version" and the optional share link argument, and answers the first two
 * from the raw `argv`, before any window system is needed; unknown options and arguments that
 * are not share links are refused then as well (exit code 2). Returns the exit code when the
 * program ends here.
 */
std::optional<int> answerHelpOrVersion(QCommandLineParser &parser, int argc, char *argv[]);

/**
 * Parses the arguments left after Qt took its own. An unknown option, a missing value or an
 * argument that is not a share link is reported on standard error; the result is then exit code 2.
 */
std::optional<int> rejectInvalidArguments(QCommandLineParser &parser, const QStringList &arguments);

/** The share links among the positional arguments (forwarded ones included). */
QStringList shareLinks(const QStringList &positionalArguments);

} // namespace quorvel
