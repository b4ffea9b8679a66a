/*
 * Builds a plan into PDF bytes and a loaded document on one worker thread, and turns its pages
 * into images on another. Each request or clear raises a shared generation number; the worker
 * compares it before and after building, and `finish` once more, so outdated results are dropped.
 * A page item listens for `changed`, gathers changes into one render per event loop turn, and
 * accepts only the image of its latest request. The revision tells it that the document differs
 * even when the pixel size does not.
 */
#include "ui/print/print_preview.h"

#include "output/voucher_pdf.h"
#include "platform/print_service.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QPainter>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <cmath>

Q_LOGGING_CATEGORY(lcPreview, "quorvel.print.preview")

QByteArray PrintDocumentPlan::build() const {
    if (labels)
        return buildVoucherLabelPdf(language, vouchers, layout, size, wifiName, qrData);
    return buildVoucherPdf(language, vouchers, network);
}

/**
 * A built document and its pages, read by the print module (Qt PDF, loaded with the first
 * preview rather than with the window); made and dropped on worker threads.
 */
struct PreviewDocument {
    // Declared before `document`, so it is destroyed after it.
    QByteArray bytes;
    std::unique_ptr<PdfPages> document;
    // -1 marks bytes that could not be loaded.
    int pages = 0;
    QSizeF pageSize;

    explicit PreviewDocument(QByteArray data) : bytes(std::move(data)) {}

    bool load(const PdfPagesReader &read) {
        document = read ? read(bytes) : nullptr;
        if (!document)
            return false;
        pages = document->pageCount();
        // Without pages the size stays empty, and page items then skip rendering.
        if (pages > 0)
            pageSize = document->pagePointSize(0);
        return true;
    }
};

namespace {

/** Closing a document of a thousand pages takes a while: it happens on a worker thread. */
std::shared_ptr<PreviewDocument> adopt(PreviewDocument *document) {
    // The deleter runs on whichever thread drops the last reference, often the window's, so it
    // only queues the work.
    return std::shared_ptr<PreviewDocument>(document, [](PreviewDocument *d) {
        QThreadPool::globalInstance()->start([d] { delete d; });
    });
}

} // namespace

PrintPreview::PrintPreview(QObject *parent)
    : QObject(parent), m_generation(std::make_shared<std::atomic<quint64>>(0)) {
    // One thread per pool keeps builds in order and renders one page at a time; separate pools
    // keep pages from waiting behind a long build.
    m_buildPool.setMaxThreadCount(1);
    m_renderPool.setMaxThreadCount(1);
    // On a busy machine the window's own thread goes first.
    m_buildPool.setThreadPriority(QThread::LowPriority);
    m_renderPool.setThreadPriority(QThread::LowPriority);
}

PrintPreview::~PrintPreview() {
    // Pending builds see a newer generation and stop; nothing they produce reaches this object.
    ++*m_generation;
    // Tasks not yet started are removed first, so the waits below cover only those already
    // running.
    m_buildPool.clear();
    m_renderPool.clear();
    m_buildPool.waitForDone();
    m_renderPool.waitForDone();
}

void PrintPreview::clear() {
    ++*m_generation;
    m_plan.reset();
    m_document.reset();
    m_pageCount = 0;
    m_pageSize = QSizeF();
    m_status = Status::Empty;
    ++m_revision;
    Q_EMIT changed();
}

void PrintPreview::request(const PrintDocumentPlan &plan) {
    // An equal plan is also skipped after a failed build; `clear()` has to come first to try it
    // again.
    if (m_plan && *m_plan == plan && m_status != Status::Empty)
        return;
    m_plan = plan;
    // If plan A gets 1 and plan B gets 2 while A waits, A's task finds 2 and returns without
    // building.
    const quint64 generation = ++*m_generation;
    m_status = Status::Building;
    Q_EMIT changed();
    const auto current = m_generation;
    QPointer<PrintPreview> self(this);
    const PdfPagesReader read = pdfPagesReader();
    auto future = QtConcurrent::run(&m_buildPool, [plan, generation, current,
                                                   read]() -> std::shared_ptr<PreviewDocument> {
        // A newer request came while this one waited: leave the work to it.
        if (current->load() != generation)
            return {};
        QByteArray bytes;
        try {
            bytes = plan.build();
        } catch (const std::exception &e) {
            qCWarning(lcPreview) << "cannot build the document:" << e.what();
            // Empty bytes report a failure, whereas a null pointer means superseded.
            return adopt(new PreviewDocument(QByteArray()));
        }
        // Spares loading a document that was superseded during the build.
        if (current->load() != generation)
            return {};
        auto document = adopt(new PreviewDocument(std::move(bytes)));
        if (!document->load(read))
            document->pages = -1;
        return document;
    });
    // Runs on this object's thread, and not at all once the object is destroyed.
    future.then(this, [this, generation](std::shared_ptr<PreviewDocument> document) {
        if (!document)
            return;
        const bool ok = document->pages >= 0 && !document->bytes.isEmpty();
        finish(generation, std::move(document), ok);
    });
}

void PrintPreview::finish(quint64 generation, std::shared_ptr<PreviewDocument> document, bool ok) {
    // A request or clear may have come between the worker's last check and this call.
    if (generation != m_generation->load())
        return;
    m_document = ok ? std::move(document) : nullptr;
    m_status = ok ? Status::Ready : Status::Failed;
    m_pageCount = ok ? m_document->pages : 0;
    m_pageSize = ok ? m_document->pageSize : QSizeF();
    ++m_revision;
    Q_EMIT changed();
}

QByteArray PrintPreview::documentBytes() const { return m_document ? m_document->bytes : QByteArray(); }

void PrintPreview::renderPage(int page, QSize pixels, QObject *context, std::function<void(QImage)> done) {
    // This reference keeps the document alive through the render, even if a new one replaces it.
    const std::shared_ptr<PreviewDocument> document = m_document;
    if (!document || page < 0 || page >= document->pages || pixels.isEmpty()) {
        // Here `done` runs before the call returns; otherwise it runs later.
        done(QImage());
        return;
    }
    auto future = QtConcurrent::run(&m_renderPool, [document, page, pixels]() {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const QImage rendered = document->document->render(page, pixels);
        QPainter painter(&image);
        painter.drawImage(0, 0, rendered);
        painter.end();
        return image;
    });
    future.then(context, [done = std::move(done)](QImage image) { done(std::move(image)); });
}

// ---- PrintPreviewPage ----

PrintPreviewPage::PrintPreviewPage(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void PrintPreviewPage::setPreview(PrintPreview *preview) {
    if (m_preview == preview)
        return;
    if (m_preview)
        m_preview->disconnect(this);
    m_preview = preview;
    if (m_preview)
        QObject::connect(m_preview, &PrintPreview::changed, this, &PrintPreviewPage::schedule);
    Q_EMIT previewChanged();
    schedule();
}

void PrintPreviewPage::setPage(int page) {
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
    // The page number is not part of the comparison in `render`, so an impossible revision forces
    // a new image.
    m_requestedRevision = -1;
    schedule();
}

void PrintPreviewPage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        schedule();
}

void PrintPreviewPage::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickPaintedItem::itemChange(change, value);
    // A new scene can bring another window, and with it another pixel ratio.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        schedule();
}

void PrintPreviewPage::schedule() {
    if (m_scheduled)
        return;
    m_scheduled = true;
    // Size, page and document often change together: render once for all of them.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        render();
    });
}

void PrintPreviewPage::render() {
    if (!m_preview || m_preview->status() != PrintPreview::Status::Ready || width() <= 0 || height() <= 0) {
        // While a new document is being built the old image stays, so the page does not flicker.
        if (!m_image.isNull() && (!m_preview || m_preview->status() != PrintPreview::Status::Building)) {
            m_image = QImage();
            Q_EMIT renderedChanged();
            update();
        }
        return;
    }
    const QSizeF points = m_preview->pageSize();
    if (points.isEmpty())
        return;
    // A page of 595 × 842 points in a 300 × 400 item gets min(0.504, 0.475) = 0.475; at a pixel
    // ratio of 2 that asks for 565 × 800 pixels.
    const double scale = std::min(width() / points.width(), height() / points.height());
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(qMax(1, int(std::lround(points.width() * scale * dpr))),
                       qMax(1, int(std::lround(points.height() * scale * dpr))));
    if (pixels == m_requested && m_requestedRevision == m_preview->revision())
        return;
    m_requested = pixels;
    m_requestedRevision = m_preview->revision();
    // An image for page 3 that arrives after page 4 was asked for carries an older token and is
    // ignored.
    const quint64 token = ++m_token;
    QPointer<PrintPreviewPage> self(this);
    m_preview->renderPage(m_page, pixels, this, [self, token](QImage image) {
        if (!self || token != self->m_token)
            return;
        const bool was = self->rendered();
        self->m_image = std::move(image);
        if (was != self->rendered())
            Q_EMIT self->renderedChanged();
        self->update();
    });
}

void PrintPreviewPage::paint(QPainter *painter) {
    if (m_image.isNull())
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSizeF size = QSizeF(m_image.size()) / dpr;
    // Fitted into the item with its proportions, centred.
    const double scale = std::min(width() / size.width(), height() / size.height());
    // 565 × 800 pixels at ratio 2 are 282.5 × 400 units, drawn at x = 8.75 in a 300 × 400 item.
    // After a resize the old image is stretched this way until the new one arrives.
    const QSizeF target = size * scale;
    const QRectF rect(QPointF((width() - target.width()) / 2, (height() - target.height()) / 2), target);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, m_image);
}
