#pragma once

#include "models/voucher.h"

#include <QDateTime>
#include <QList>
#include <QString>

/** The voucher list as CSV: English header, one row per voucher in the given order, CR LF rows. */
QString vouchersCsv(const QString &language, const QList<Voucher> &vouchers, const QDateTime &now);
/** "vouchers-YYYY-MM-DD.csv" for the local date of `now`. */
QString vouchersCsvFilename(const QDateTime &now);
