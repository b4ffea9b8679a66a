/*
 * Passes the text on to the share sheet's static copy function.
 */
#include "ui/common/clipboard.h"

#include "platform/file_export.h"

void Clipboard::copy(const QString &text) { DesktopShareSheet::copyText(text); }
