#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QPdfWriter;

/** The sans-serif font of the documents, `points` high, unhinted so that layouts match the PDF. */
QFont pdfFont(double points, QFont::Weight weight = QFont::Normal);

/** 72 dpi (painter units are points), the page layout, and the document's creator. */
void preparePdfWriter(QPdfWriter &writer, const QPageLayout &pageLayout);

/**
 * Writes every page's MediaBox with the page's exact size in points: the PDF engine rounds
 * it to whole points. `exactSizes` gives the size of each page in order (the last one repeats).
 */
QByteArray fixPdfMediaBoxes(const QByteArray &pdf, const QList<QSizeF> &exactSizes);

/** A PDF without pages. */
QByteArray emptyPdfDocument();

/** A block of text laid out in a fixed width at 72 dpi, cut after `maxLines` lines (0: no limit). */
class PdfText {
  public:
    enum WrapMode { Wrap, NoWrap };
    PdfText(const QString &text, const QFont &font, double width, Qt::Alignment alignment, int maxLines = 0,
            WrapMode wrap = Wrap);
    PdfText(const PdfText &) = delete;
    PdfText &operator=(const PdfText &) = delete;

    double height() const { return m_height; }
    /** The widest line's own width (may exceed the box with NoWrap). */
    double naturalWidth() const { return m_naturalWidth; }
    double width() const { return m_width; }
    /** Draws with the box's top-left corner at `topLeft`; returns the height. */
    double draw(QPainter &painter, const QPointF &topLeft, const QColor &color) const;

  private:
    std::unique_ptr<QTextLayout> m_layout;
    double m_width = 0;
    double m_height = 0;
    double m_naturalWidth = 0;
    Qt::Alignment m_alignment;
};
