/*
 * Lays out text in points, and produces or corrects the bytes of PDF documents. Text is measured
 * on a 72 dpi device and the writer is set to the same resolution, so positions computed for a
 * text block hold on the page without scaling. The page box correction works on the bytes of a
 * finished document and returns them unchanged if it finds no box or can't locate the
 * cross-reference table.
 */
#include "output/pdf_text.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLine>

#include <algorithm>

namespace {

/** A 72 dpi device for text metrics, so that one unit is one point as on the PDF writer. */
QPaintDevice *metricsDevice() {
    // Static, so the returned pointer stays valid after the call. The resolution is set in dots
    // per metre: 72 / 0.0254 rounds to 2835.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace

QFont pdfFont(double points, QFont::Weight weight) {
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void preparePdfWriter(QPdfWriter &writer, const QPageLayout &pageLayout) {
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Quorvel"));
    writer.setPageLayout(pageLayout);
}

QByteArray emptyPdfDocument() {
    QByteArray out("%PDF-1.4\n");
    QList<qsizetype> offsets;
    const QByteArray objects[] = {"<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [] /Count 0 >>"};
    for (int i = 0; i < 2; ++i) {
        // The offset is taken before the object is appended, since the table below must give the
        // byte at which each object starts. The first one follows the 9-byte header line, so its
        // entry reads 0000000009.
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 3\n0000000000 65535 f \n";
    for (qsizetype o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

QByteArray fixPdfMediaBoxes(const QByteArray &pdf, const QList<QSizeF> &exactSizes) {
    if (exactSizes.isEmpty())
        return pdf;
    // Rewrite "/MediaBox [0 0 w h]" of each page, then shift the cross-reference offsets
    // of every object that follows a rewritten box.
    static const QByteArray marker("/MediaBox [0 0 ");
    QByteArray out;
    out.reserve(pdf.size() + 64);
    // `at` is the input position just after an old box; `delta` is how many bytes longer the new
    // box is, negative if shorter.
    struct Shift {
        qsizetype at;
        qsizetype delta;
    };
    QList<Shift> shifts;
    qsizetype pos = 0;
    int page = 0;
    for (qsizetype at = pdf.indexOf(marker); at >= 0; at = pdf.indexOf(marker, pos)) {
        const qsizetype close = pdf.indexOf(']', at);
        if (close < 0)
            break;
        const QSizeF size = exactSizes[std::min<qsizetype>(page, exactSizes.size() - 1)];
        ++page;
        const QByteArray replacement = marker + QByteArray::number(size.width(), 'f', 4) + ' ' +
                                       QByteArray::number(size.height(), 'f', 4) + ']';
        // `pos` is the first input byte not yet copied, so this takes over what lies between the
        // previous box and this one.
        out += QByteArrayView(pdf).sliced(pos, at - pos);
        out += replacement;
        pos = close + 1;
        // `pos` is already past the old box, so pos - at is its length. Replacing "/MediaBox [0 0
        // 252 102]" (23 bytes) by "/MediaBox [0 0 252.2835 102.0472]" (33 bytes) gives a delta of
        // 10.
        shifts.append({pos, replacement.size() - (pos - at)});
    }
    out += pdf.mid(pos);
    if (shifts.isEmpty())
        return pdf;

    // Offsets grow by the sum of the deltas of every box before them.
    QList<qsizetype> cumulative;
    cumulative.reserve(shifts.size());
    qsizetype sum = 0;
    for (const Shift &sh : std::as_const(shifts))
        cumulative << (sum += sh.delta);
    // Maps an input offset to the output. n is the number of boxes that end at or before it: with
    // boxes ending at 100 and 300 and deltas of 10 each, 50 stays, 200 becomes 210 and 400 becomes
    // 420.
    auto newOffset = [&](qsizetype old) {
        const auto it = std::upper_bound(shifts.cbegin(), shifts.cend(), old,
                                         [](qsizetype v, const Shift &sh) { return v < sh.at; });
        const qsizetype n = it - shifts.cbegin();
        return n == 0 ? old : old + cumulative[n - 1];
    };
    const qsizetype startxref = out.lastIndexOf("startxref");
    if (startxref < 0)
        return pdf;
    // The 10 skips the word "startxref" and its line break, so the number on the next line is
    // read.
    const qsizetype xrefEnd = out.indexOf('\n', startxref + 10);
    const qsizetype oldXref = out.mid(startxref + 10, xrefEnd - startxref - 10).trimmed().toLongLong();
    const qsizetype xref = newOffset(oldXref);
    // Checks the computed position before any entry is changed.
    if (out.mid(xref, 4) != "xref")
        return pdf;
    // Entries are fixed-width lines "oooooooooo ggggg n \n".
    qsizetype line = out.indexOf('\n', xref) + 1;
    while (line < startxref) {
        const qsizetype eol = out.indexOf('\n', line);
        // In-use entries have 'n' at index 17. Free entries and subsection headers hold no byte
        // offset and are passed over.
        if (eol - line >= 18 && out.at(line + 17) == 'n') {
            const qsizetype old = out.mid(line, 10).toLongLong();
            // Ten digits replace ten digits, so `line`, `startxref` and `xrefEnd` stay right
            // during the loop.
            out.replace(line, 10, QByteArray::number(newOffset(old)).rightJustified(10, '0'));
        } else if (out.mid(line, 7) == "trailer") {
            break;
        }
        line = eol + 1;
    }
    // Comes after the table, as the new number may have more digits than the old one and move the
    // bytes behind it.
    out.replace(startxref + 10, xrefEnd - startxref - 10, QByteArray::number(xref));
    return out;
}

PdfText::PdfText(const QString &text, const QFont &font, double width, Qt::Alignment alignment, int maxLines,
                 WrapMode wrap)
    : m_layout(std::make_unique<QTextLayout>(text, font, metricsDevice())), m_width(width),
      m_alignment(alignment) {
    QTextOption option;
    option.setWrapMode(wrap == NoWrap ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Lines are aligned by hand through their x position below, so the layout must not align them
    // a second time.
    option.setAlignment(Qt::AlignLeft);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    int lines = 0;
    for (;;) {
        // Checked before createLine(), so text past the limit gets no line and isn't drawn.
        if (maxLines > 0 && lines == maxLines)
            break;
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width); // with NoWrap the whole text stays on this line
        double x = 0;
        // In a 200-point box a 150-point line starts at 25. An unwrapped line wider than the box
        // gets a negative x and sticks out equally on both sides.
        if (alignment & Qt::AlignHCenter)
            x = (width - line.naturalTextWidth()) / 2;
        else if (alignment & Qt::AlignRight)
            x = width - line.naturalTextWidth();
        line.setPosition(QPointF(x, m_height));
        m_height += line.height();
        m_naturalWidth = std::max(m_naturalWidth, line.naturalTextWidth());
        ++lines;
    }
    m_layout->endLayout();
}

double PdfText::draw(QPainter &painter, const QPointF &topLeft, const QColor &color) const {
    painter.setPen(color);
    m_layout->draw(&painter, topLeft);
    return m_height;
}
