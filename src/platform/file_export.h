#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

/** One file handed to the share sheet. */
struct ShareFile {
    QByteArray bytes;
    QString mimeType;
    QString suggestedName;
};

/** What the application hands to the share sheet: a text or files, with a subject. */
struct ShareRequest {
    QString text;
    QString subject;
    QList<ShareFile> files;
    /** The calling control's rectangle in global screen coordinates, when it has a size. */
    std::optional<QRect> origin;
};

/** The platform's share sheet. Each call completes when the sheet returns. */
class ShareSheet {
  public:
    virtual ~ShareSheet();
    virtual QCoro::Task<> shareText(QString text, QString subject, std::optional<QRect> origin) = 0;
    virtual QCoro::Task<> shareFiles(QList<ShareFile> files, QString subject,
                                     std::optional<QRect> origin) = 0;
};

/**
 * The process-wide share sheet used when a caller passes none. Set by main (the provider
 * container's `shareSheetProvider`) and by tests; not owned.
 */
ShareSheet *defaultShareSheet();
void setDefaultShareSheet(ShareSheet *sheet);

/**
 * The desktop share sheet. A share is offered to the in-app share page through
 * `shareRequested`; the page calls the operations below and then `finish()`. Without a page
 * listening, text goes to the clipboard and files are saved into the Downloads folder.
 */
class DesktopShareSheet : public QObject, public ShareSheet {
    Q_OBJECT
  public:
    explicit DesktopShareSheet(QObject *parent = nullptr);

    QCoro::Task<> shareText(QString text, QString subject, std::optional<QRect> origin) override;
    QCoro::Task<> shareFiles(QList<ShareFile> files, QString subject, std::optional<QRect> origin) override;

    /** The request the share page is showing, if any. */
    const std::optional<ShareRequest> &pendingRequest() const { return m_pending; }
    /** Ends the pending share (done or cancelled alike). */
    Q_INVOKABLE void finish();

    /** Saves the file into the Downloads folder without overwriting; returns its path, empty on failure. */
    QString saveToDownloads(const ShareFile &file) const;
    /** The folder files are saved into: the user's Downloads folder unless set. */
    QString downloadDirectory() const;
    void setDownloadDirectory(const QString &directory) { m_downloadDirectory = directory; }
    /** Saves into `directory` under the sanitised name, adding " (2)", " (3)" … before the extension. */
    static QString saveInto(const QString &directory, const ShareFile &file);
    /** Opens a file with the desktop's default application. */
    static bool openFile(const QString &path);
    static void copyText(const QString &text);
    /** Opens a mail draft with subject and body. */
    static bool composeMail(const QString &subject, const QString &body);
    static QUrl mailtoUrl(const QString &subject, const QString &body);
    /** A plain file name: no directories, no "..", no leading dot, never empty. */
    static QString sanitizeFileName(const QString &name);

  Q_SIGNALS:
    /** A share waits for the share page; call `finish()` once it closes. */
    void shareRequested();
    void finished();

  private:
    QCoro::Task<> run(ShareRequest request);
    std::optional<ShareRequest> m_pending;
    QString m_downloadDirectory;
};
