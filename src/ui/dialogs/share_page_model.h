#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class DesktopShareSheet;

/**
 * The desktop share page: the share waiting in the desktop share sheet, shown as its text or as
 * a list of its files. The files' bytes stay here; the page saves them into Downloads, opens
 * what was saved, copies or mails the text, and ends the share when it closes. Made by QML, it
 * finds the sheet through the application's context; tests set `sheet`.
 */
class SharePageModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY requestChanged)
    Q_PROPERTY(QString subject READ subject NOTIFY requestChanged)
    Q_PROPERTY(bool isFile READ isFile NOTIFY requestChanged)
    /** Every file has been saved, so "Open" has something to open. */
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)
    /** The saved files' paths, one a line. */
    Q_PROPERTY(QString savedPaths READ savedPathsText NOTIFY savedChanged)

  public:
    enum Role { NameRole = Qt::UserRole + 1, MimeTypeRole, PathRole };

    explicit SharePageModel(QObject *parent = nullptr);

    void setSheet(DesktopShareSheet *sheet);

    QString text() const { return m_text; }
    QString subject() const { return m_subject; }
    bool isFile() const { return !m_files.isEmpty(); }
    bool saved() const { return isFile() && m_paths.size() == m_files.size(); }
    QString savedPathsText() const { return m_paths.join(QLatin1Char('\n')); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

    /** Puts the text on the clipboard. */
    Q_INVOKABLE void copy() const;
    /** Opens a mail draft with the subject and the text. */
    Q_INVOKABLE void mail() const;
    /** Saves every file into Downloads (never overwriting); false when one could not be written. */
    Q_INVOKABLE bool save();
    /** Opens the saved files with the desktop's default applications. */
    Q_INVOKABLE void open() const;
    /** Ends the share in the sheet: the page has closed. */
    Q_INVOKABLE void finish();

  Q_SIGNALS:
    void requestChanged();
    void savedChanged();

  private:
    struct File {
        QByteArray bytes;
        QString mimeType;
        QString name;
    };
    void read();

    QPointer<DesktopShareSheet> m_sheet;
    QString m_text;
    QString m_subject;
    QList<File> m_files;
    QStringList m_paths;
};
