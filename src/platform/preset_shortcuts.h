#pragma once

#include "models/voucher_preset.h"

#include <QList>

/** Publishes the voucher presets as home-screen shortcuts where the platform has them; nothing on the desktop. */
void publishPresetShortcuts(const QList<VoucherPreset> &presets, const QList<QString> &consoles = {});
