#pragma once

#include <QEventLoop>
#include <QIODevice>
#include <QPdfDocument>

/**
 * Loads the document from `device`, waiting in a nested event loop while Qt PDF reads it; true
 * when it is ready. The device stays in use for as long as the document is.
 */
inline bool loadPdf(QPdfDocument &document, QIODevice *device) {
    document.load(device);
    if (document.status() == QPdfDocument::Status::Loading) {
        QEventLoop loop;
        QObject::connect(&document, &QPdfDocument::statusChanged, &loop, [&loop](QPdfDocument::Status s) {
            if (s != QPdfDocument::Status::Loading)
                loop.quit();
        });
        loop.exec();
    }
    return document.status() == QPdfDocument::Status::Ready;
}
