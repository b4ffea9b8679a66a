/*
 * Turns a module's file name into candidate paths, then takes the entry point from the first
 * existing file that loads and exports it.
 */
#include "platform/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcModules, "quorvel.modules")

QStringList moduleCandidates(const QString &fileName) {
    // Needs a live QCoreApplication: without one, applicationDirPath() is empty.
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(programDir.filePath(QStringLiteral(QUORVEL_MODULE_DIR "/") + fileName)),
            programDir.filePath(fileName)};
}

QFunctionPointer resolveInModule(const QStringList &candidates, const char *symbol, const char *module) {
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        // QLibrary's destructor does not unload the library, so the returned pointer stays valid
        // after this local object is gone.
        QLibrary library(path);
        if (const QFunctionPointer entry = library.resolve(symbol))
            return entry;
        qCWarning(lcModules).noquote() << "cannot load the" << module << "module:" << library.errorString();
    }
    qCWarning(lcModules) << "no" << module << "module among" << candidates;
    return nullptr;
}
