#pragma once

#include <QList>

/** At most this many validity choices are kept. */
inline constexpr int maxValidityPresets = 8;

/** The validity choices when none are stored: half an hour, an hour, a day. */
inline QList<int> defaultValidityPresets() { return {30, 60, 1440}; }
