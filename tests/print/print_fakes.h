#pragma once

#include "platform/print_service.h"

#include <QList>
#include <QPageLayout>
#include <QStringList>

/** Answers like an accepted print dialog and keeps the document it was given; can fail on purpose. */
class RecordingPrintService : public PrintService {
  public:
    QList<QByteArray> documents;
    QString jobName;
    QStringList names;
    bool failPrint = false;
    bool failPrinters = false;

    QCoro::Task<bool> print(QString job, QPageLayout initial, PdfDocumentBuilder build) override {
        if (failPrint)
            throw std::runtime_error("printer offline");
        jobName = job;
        documents << build(initial);
        co_return true;
    }
    QCoro::Task<QStringList> printers() override {
        if (failPrinters)
            throw std::runtime_error("no scheduler");
        QStringList list = names; // the member stays as it is
        co_return list;
    }
};
