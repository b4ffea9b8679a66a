/*
 * Copies the pending share request out of the sheet into a flat list model, then saves, opens,
 * copies or mails from that copy. Setting a sheet triggers read(), which replaces everything at
 * once; save() must succeed before open() has paths to work on.
 */
#include "ui/dialogs/share_page_model.h"

#include "platform/file_export.h"
#include "ui/common/app_context.h"

#include <QStandardPaths>

SharePageModel::SharePageModel(QObject *parent) : QAbstractListModel(parent) {}

void SharePageModel::componentComplete() {
    // A sheet set before QML completes the object is kept.
    if (m_sheet)
        return;
    if (AppContext *app = AppContext::of(this))
        setSheet(app->shareSheet());
}

void SharePageModel::setSheet(DesktopShareSheet *sheet) {
    m_sheet = sheet;
    read();
}

// Clearing the paths as well makes saved() false for the new request. The signals follow
// endResetModel(), so listeners see the finished state.
void SharePageModel::read() {
    beginResetModel();
    m_text.clear();
    m_subject.clear();
    m_files.clear();
    m_paths.clear();
    if (m_sheet && m_sheet->pendingRequest()) {
        const ShareRequest &request = *m_sheet->pendingRequest();
        m_text = request.text;
        m_subject = request.subject;
        for (const ShareFile &f : request.files)
            m_files.append({f.bytes, f.mimeType, f.suggestedName});
    }
    endResetModel();
    Q_EMIT requestChanged();
    Q_EMIT savedChanged();
}

int SharePageModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_files.size()); }

QVariant SharePageModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const File &f = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return f.name;
    case MimeTypeRole:
        return f.mimeType;
    case PathRole:
        // m_paths has an entry for this row only once saved() holds.
        return saved() ? m_paths.at(index.row()) : QString();
    }
    return {};
}

QHash<int, QByteArray> SharePageModel::roleNames() const {
    return {{NameRole, "suggestedName"}, {MimeTypeRole, "mimeType"}, {PathRole, "path"}};
}

void SharePageModel::copy() const { DesktopShareSheet::copyText(m_text); }

void SharePageModel::mail() const { DesktopShareSheet::composeMail(m_subject, m_text); }

// Paths are gathered locally and taken over only when all files are written. If the second of
// three fails, the first stays on disk but m_paths is unchanged.
bool SharePageModel::save() {
    QStringList paths;
    for (const File &f : m_files) {
        const ShareFile file{f.bytes, f.mimeType, f.name};
        QString path;
        // The sheet may be gone by now; the bytes are held here, so saving still works without it.
        if (m_sheet) {
            path = m_sheet->saveToDownloads(file);
        } else {
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
            path = folder.isEmpty() ? QString() : DesktopShareSheet::saveInto(folder, file);
        }
        if (path.isEmpty())
            return false;
        paths.append(path);
    }
    m_paths = paths;
    // Without files the last row would be -1, hence the check.
    if (!m_files.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_files.size()) - 1), {PathRole});
    Q_EMIT savedChanged();
    return true;
}

void SharePageModel::open() const {
    for (const QString &path : m_paths)
        DesktopShareSheet::openFile(path);
}

void SharePageModel::finish() {
    if (m_sheet)
        m_sheet->finish();
}
