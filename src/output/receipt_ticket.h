#pragma once

#include "models/voucher.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

/** The roll widths of receipt printers and the dots one line of each holds (203 dpi heads). */
namespace ReceiptPaper {
/** 384 dots for 58 mm rolls, 576 for 80 mm rolls; 0 for any other width. */
int dotWidth(int paperMm);
/** The printable width in millimetres of a roll (48 mm of 58, 72 mm of 80). */
double printableWidthMm(int paperMm);
constexpr double dotsPerMm = 8.0;
} // namespace ReceiptPaper

/** What one receipt ticket shows: the venue, the voucher and the guest network. */
struct ReceiptTicket {
    QString venue;   ///< first line; left out when blank
    Voucher voucher; ///< its code (large, and as the QR code), name and validity
    QString network; ///< the guest network's name; left out when blank
};

/**
 * One ticket drawn for the print head: `width` × `height` dots, packed eight dots a byte with
 * the leftmost dot in the high bit, a set bit printing black (the layout of a raster command).
 */
struct ReceiptRaster {
    int width = 0;
    int height = 0;
    QByteArray bits;

    int bytesPerRow() const { return (width + 7) / 8; }
    bool dot(int x, int y) const {
        return (uchar(bits.at(qsizetype(y) * bytesPerRow() + x / 8)) >> (7 - x % 8)) & 1;
    }
    /** The raster as a black-on-white picture. */
    QImage toImage() const;
    static ReceiptRaster fromImage(const QImage &image);
};

/**
 * Draws `ticket` for a print head `dotWidth` dots wide, as tall as its content: the venue, the
 * network, the code as large as the width allows, the voucher's name, the validity and the QR
 * code of the code, in `language` ("en" or "de").
 */
ReceiptRaster renderReceiptTicket(const QString &language, const ReceiptTicket &ticket, int dotWidth);

/** The printer's command stream for tickets. */
namespace EscPos {
/** Resets the printer (ESC @). */
QByteArray initialize();
/** The raster as GS v 0 commands, in bands of at most `bandRows` rows. */
QByteArray raster(const ReceiptRaster &raster, int bandRows = 256);
/** Feeds the ticket past the cutter and cuts partially (GS V 66 n). */
QByteArray feedAndPartialCut(int feedDots = 96);
/** One ticket: its raster followed by the feed and cut. */
QByteArray ticket(const ReceiptRaster &raster);
} // namespace EscPos
