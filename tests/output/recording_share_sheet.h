/*
 * Both calls append one ShareRequest, in call order, and complete without waiting; the text entry
 * carries no files and the files entry carries no text, so a test can tell them apart.
 */
#pragma once

#include "platform/file_export.h"

/** Records every share instead of showing a share sheet. */
class RecordingShareSheet : public ShareSheet {
  public:
    QList<ShareRequest> requests;

    QCoro::Task<> shareText(QString text, QString subject, std::optional<QRect> origin) override {
        requests.append(ShareRequest{text, subject, {}, origin});
        co_return;
    }
    QCoro::Task<> shareFiles(QList<ShareFile> files, QString subject, std::optional<QRect> origin) override {
        requests.append(ShareRequest{{}, subject, files, origin});
        co_return;
    }
};
