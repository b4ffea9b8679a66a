#pragma once

#include "models/json.h"

#include <QPageLayout>
#include <QString>

/** How one voucher label is laid out. */
struct VoucherLabelLayout {
    QString heading;
    QString footer;
    QString qrPosition = QStringLiteral("left"); ///< "left", "right" or "top"
    double fontScale = 1.0;                      ///< 0.7 to 1.5
    double qrScale = 1.0;                        ///< 0.6 to 1.2
    double marginMm = 2.5;                       ///< 1.0 to 5.0
    bool centerText = false;
    bool showWifi = true;
    bool showName = true;
    bool showDuration = true;
    bool showQr = true;

    static VoucherLabelLayout fromJson(const Json &json);
    Json toJson() const;

    friend bool operator==(const VoucherLabelLayout &, const VoucherLabelLayout &) = default;
};

/** A label size in millimetres. */
struct VoucherLabelSize {
    double width = 89;
    double height = 36;

    static constexpr double pointsPerMm = 2.834645669291339;
    /** A page of width × height mm with no margins. */
    QPageLayout pageFormat() const;

    friend bool operator==(const VoucherLabelSize &, const VoucherLabelSize &) = default;
};
