#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

/**
 * Where the module file `fileName` (a library the program loads at run time) may lie: installed
 * in the package's modules' folder under the library folder, else beside the program (the build
 * tree).
 */
QStringList moduleCandidates(const QString &fileName);

/**
 * The entry `symbol` of the first module among `candidates` that has it; null, with a warning
 * that names the `module` ("print", "demo"), when none has. A module stays loaded for the rest
 * of the run.
 */
QFunctionPointer resolveInModule(const QStringList &candidates, const char *symbol, const char *module);
