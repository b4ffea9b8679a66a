#pragma once

#include "models/voucher.h"
#include "models/voucher_label_layout.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

/** What a print or share would put on paper: the A4 card sheet or labels. */
struct PrintDocumentPlan {
    bool labels = false;
    QString language = QStringLiteral("en");
    QList<Voucher> vouchers;
    VoucherLabelLayout layout;
    VoucherLabelSize size;
    QString wifiName;
    QString qrData;
    /** The guest network the card sheet names; empty when unknown. */
    QString network;

    /** The document's bytes (card sheet or label PDF); throws when it cannot be built. */
    QByteArray build() const;

    friend bool operator==(const PrintDocumentPlan &a, const PrintDocumentPlan &b) {
        // Vouchers compare by id and code; the preview also shows names and validity.
        if (a.labels != b.labels || a.language != b.language || !(a.layout == b.layout) || !(a.size == b.size) ||
            a.wifiName != b.wifiName || a.qrData != b.qrData || a.network != b.network || a.vouchers.size() != b.vouchers.size())
            return false;
        for (qsizetype i = 0; i < a.vouchers.size(); ++i) {
            const Voucher &x = a.vouchers[i];
            const Voucher &y = b.vouchers[i];
            if (!(x == y) || x.name != y.name || x.timeLimitMinutes != y.timeLimitMinutes)
                return false;
        }
        return true;
    }
};

struct PreviewDocument;

/**
 * The preview of a print document: built and loaded with Qt PDF on worker threads. Each request
 * supersedes the ones before it; only the newest one's document is ever shown. Pages are
 * rendered on demand (by `PrintPreviewPage` items), off the GUI thread as well.
 */
class PrintPreview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the print wizard's model")
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    /** The first page's size in points (all pages of a document share it). */
    Q_PROPERTY(QSizeF pageSize READ pageSize NOTIFY changed)
    /** Counts the documents shown; page items render again when it changes. */
    Q_PROPERTY(int revision READ revision NOTIFY changed)

  public:
    enum class Status { Empty, Building, Ready, Failed };
    Q_ENUM(Status)

    explicit PrintPreview(QObject *parent = nullptr);
    ~PrintPreview() override;

    Status status() const { return m_status; }
    int pageCount() const { return m_pageCount; }
    QSizeF pageSize() const { return m_pageSize; }
    int revision() const { return m_revision; }

    /** Builds the document for `plan` unless it is the one shown or being built. */
    void request(const PrintDocumentPlan &plan);
    /** Nothing to show; a build under way is dropped. */
    void clear();
    /** The plan of the document shown or being built. */
    const std::optional<PrintDocumentPlan> &plan() const { return m_plan; }

    /**
     * Renders one page of the shown document at `pixels`, on white, off the GUI thread; `done`
     * runs on `context`'s thread with the image (null when the document was replaced meanwhile).
     */
    void renderPage(int page, QSize pixels, QObject *context, std::function<void(QImage)> done);

    /** Test support: the bytes of the shown document. */
    QByteArray documentBytes() const;

  Q_SIGNALS:
    void changed();

  private:
    void finish(quint64 generation, std::shared_ptr<PreviewDocument> document, bool ok);

    std::shared_ptr<std::atomic<quint64>> m_generation;
    Status m_status = Status::Empty;
    std::optional<PrintDocumentPlan> m_plan;
    std::shared_ptr<PreviewDocument> m_document;
    int m_pageCount = 0;
    QSizeF m_pageSize;
    int m_revision = 0;
    QThreadPool m_buildPool;
    QThreadPool m_renderPool;
};

/** One page of a `PrintPreview`, fitted into the item with its proportions. */
class PrintPreviewPage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PrintPreview *preview READ preview WRITE setPreview NOTIFY previewChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    /** True once the page's image is drawn. */
    Q_PROPERTY(bool rendered READ rendered NOTIFY renderedChanged)

  public:
    explicit PrintPreviewPage(QQuickItem *parent = nullptr);

    PrintPreview *preview() const { return m_preview; }
    void setPreview(PrintPreview *preview);
    int page() const { return m_page; }
    void setPage(int page);
    bool rendered() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

  Q_SIGNALS:
    void previewChanged();
    void pageChanged();
    void renderedChanged();

  protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

  private:
    void schedule();
    void render();

    QPointer<PrintPreview> m_preview;
    int m_page = 0;
    QImage m_image;
    QSize m_requested;
    int m_requestedRevision = -1;
    quint64 m_token = 0;
    bool m_scheduled = false;
};
