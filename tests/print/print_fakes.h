#pragma once

#include "platform/print_service.h"

#include <QCoroTimer>

#include <chrono>

#include <QList>
#include <QPageLayout>
#include <QStringList>

/** Answers like an accepted print dialog and keeps the document it was given; can fail on purpose. */
class RecordingPrintService : public PrintService {
  public:
    QList<QByteArray> documents;
    QString jobName;
    /** The system printers; one by default, so printing goes on to the dialog. */
    QStringList names{QStringLiteral("Office printer")};
    bool failPrint = false;
    bool failPrinters = false;
    /** How long a print takes, like a dialog left open. */
    int delayMs = 0;

    QCoro::Task<bool> print(QString job, QPageLayout initial, PdfDocumentBuilder build) override {
        if (delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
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
