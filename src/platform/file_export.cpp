/*
 * Offers a text or files to a connected listener, or falls back to the clipboard and the download
 * folder when there is none. Both share calls wrap their arguments in a ShareRequest and end in
 * run(), which keeps it in m_pending and suspends until finish() clears it and emits finished().
 * One request at most is pending at a time. A listener can meanwhile save under a cleaned, unused
 * name, open a file, copy text or draft a mail.
 */
#include "platform/file_export.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrlQuery>

#include <QCoro/QCoroSignal>

Q_LOGGING_CATEGORY(lcShare, "quorvel.share")

ShareSheet::~ShareSheet() = default;

namespace {
ShareSheet *g_defaultSheet = nullptr;
}

ShareSheet *defaultShareSheet() {
    return g_defaultSheet;
}
void setDefaultShareSheet(ShareSheet *sheet) {
    g_defaultSheet = sheet;
}

DesktopShareSheet::DesktopShareSheet(QObject *parent) : QObject(parent) {}

QCoro::Task<> DesktopShareSheet::shareText(QString text, QString subject, std::optional<QRect> origin) {
    ShareRequest request;
    request.text = std::move(text);
    request.subject = std::move(subject);
    request.origin = origin;
    auto task = run(std::move(request));
    co_await std::move(task);
}

QCoro::Task<> DesktopShareSheet::shareFiles(QList<ShareFile> files, QString subject,
                                            std::optional<QRect> origin) {
    ShareRequest request;
    request.files = std::move(files);
    request.subject = std::move(subject);
    request.origin = origin;
    auto task = run(std::move(request));
    co_await std::move(task);
}

QCoro::Task<> DesktopShareSheet::run(ShareRequest request) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&DesktopShareSheet::shareRequested))) {
        if (request.files.isEmpty()) {
            copyText(request.text);
        } else {
            // Files saved before a failure stay on disk; the exception reaches whoever awaits the
            // share.
            for (const ShareFile &file : std::as_const(request.files)) {
                if (saveToDownloads(file).isEmpty())
                    throw std::runtime_error("Could not save the file into the Downloads folder");
            }
        }
        co_return;
    }
    // A newer share replaces one the page still shows.
    if (m_pending)
        finish();
    // Stored only after finish(), which would otherwise clear the new request instead of the old
    // one.
    m_pending = std::move(request);
    QPointer<DesktopShareSheet> self(this);
    Q_EMIT shareRequested();
    // The listener may have called finish() or deleted this object during the signal. In the first
    // case finished() has already fired and waiting for it could hang; in the second m_pending
    // must not be touched.
    if (self && m_pending)
        co_await qCoro(this, &DesktopShareSheet::finished);
}

void DesktopShareSheet::finish() {
    if (!m_pending)
        return;
    // Cleared first, so code resumed by finished() finds no pending request.
    m_pending.reset();
    Q_EMIT finished();
}

// Turns "..\docs\a:b..txt" into "a_b.txt". A name with nothing left, such as "docs/", becomes
// "file".
QString DesktopShareSheet::sanitizeFileName(const QString &name) {
    QString base = name;
    // Keep only the last path element, whichever separator was used.
    base = base.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    static const QRegularExpression forbidden(QStringLiteral("[\\x00-\\x1F\\x7F:*?\"<>|]"));
    base.replace(forbidden, QStringLiteral("_"));
    base = base.trimmed();
    // One pass is not enough: "a....b" first becomes "a..b", then "a.b".
    while (base.contains(QLatin1String("..")))
        base.replace(QLatin1String(".."), QLatin1String("."));
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    base = base.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("file");
    return base;
}

// Returns an empty string when the folder or file cannot be created or written, or when all 9999
// candidate names are taken.
QString DesktopShareSheet::saveInto(const QString &directory, const ShareFile &file) {
    QDir dir(directory);
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        return {};
    const QString name = sanitizeFileName(file.suggestedName);
    const QFileInfo info(name);
    // "a.tar.gz" splits into "a.tar" and ".gz", so the second copy is "a.tar (2).gz".
    const QString stem = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
    const QString suffix = info.completeBaseName().isEmpty() || info.suffix().isEmpty()
                               ? QString()
                               : QLatin1Char('.') + info.suffix();
    for (int n = 1; n < 10000; ++n) {
        const QString candidate =
            n == 1 ? stem + suffix : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        const QString path = dir.filePath(candidate);
        QFile out(path);
        // NewOnly: created exclusively, so a file that appears meanwhile is never overwritten.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name moves on to the next number; any other failure ends the attempt.
            if (out.exists())
                continue;
            qCWarning(lcShare) << "cannot create" << path << out.errorString();
            return {};
        }
        // flush() brings out write errors, such as a full disk, while the partial file can still
        // be removed.
        if (out.write(file.bytes) != file.bytes.size() || !out.flush()) {
            out.close();
            out.remove();
            return {};
        }
        return path;
    }
    return {};
}

QString DesktopShareSheet::downloadDirectory() const {
    if (!m_downloadDirectory.isEmpty())
        return m_downloadDirectory;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return dir.isEmpty() ? QDir::homePath() : dir;
}

QString DesktopShareSheet::saveToDownloads(const ShareFile &file) const {
    return saveInto(downloadDirectory(), file);
}

bool DesktopShareSheet::openFile(const QString &path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopShareSheet::copyText(const QString &text) {
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

// Subject "A&B" with body "x" gives the query subject=A%26B&body=x; an empty argument leaves its
// field out.
QUrl DesktopShareSheet::mailtoUrl(const QString &subject, const QString &body) {
    // Percent-encode everything outside the unreserved set, so "&", "=", "+" and line
    // breaks survive as text; mail clients expect CR LF line breaks in the body.
    auto encode = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    QString bodyText = body;
    // Existing CR LF pairs become LF first, or they would end up as CR CR LF.
    bodyText.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QString query;
    if (!subject.isEmpty())
        query += QStringLiteral("subject=") + encode(subject);
    if (!bodyText.isEmpty())
        query +=
            (query.isEmpty() ? QString() : QStringLiteral("&")) + QStringLiteral("body=") + encode(bodyText);
    return QUrl(QStringLiteral("mailto:") + (query.isEmpty() ? QString() : QLatin1Char('?') + query),
                QUrl::StrictMode);
}

bool DesktopShareSheet::composeMail(const QString &subject, const QString &body) {
    return QDesktopServices::openUrl(mailtoUrl(subject, body));
}
