/*
 * Accepts both lists and drops them, so callers need no platform check.
 */
#include "platform/preset_shortcuts.h"

void publishPresetShortcuts(const QList<VoucherPreset> &presets, const QList<QString> &consoles) {
    (void)presets;
    (void)consoles;
}
