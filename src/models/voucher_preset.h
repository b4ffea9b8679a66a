#pragma once

#include "models/create_voucher_request.h"
#include "models/json.h"

#include <QList>
#include <QString>

#include <optional>

/** A one-tap template of the create form. */
struct VoucherPreset {
    QString label;
    qint64 minutes = 0;
    int guests = 1;
    int count = 1;
    /**
     * The one-tap button prints what it created. Written as "printAfterCreate" only when set, so
     * the stored list stays as older versions wrote and read it.
     */
    bool printAfterCreate = false;

    static std::optional<VoucherPreset> fromJson(const Json &json);
    Json toJson() const;
    CreateVoucherRequest toRequest() const;
    QString toString() const;

    friend bool operator==(const VoucherPreset &, const VoucherPreset &) = default;
};

/** The four default presets in the given language ("en" or "de"). */
QList<VoucherPreset> defaultVoucherPresets(const QString &language);
QList<VoucherPreset> normalizeVoucherPresets(const QList<VoucherPreset> &presets);
QString encodeVoucherPresets(const QList<VoucherPreset> &presets);
std::optional<QList<VoucherPreset>> decodeVoucherPresets(const std::optional<QString> &text);
QList<int> normalizeValidityPresets(const QList<qint64> &minutes);
