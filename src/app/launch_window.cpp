#include "app/launch_window.h"

#include "platform/product.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

constexpr QSize kWindowSize(1180, 820);
constexpr QSize kMinimumSize(720, 560);

QColor mix(const QColor &base, const QColor &tint, qreal amount) {
    return QColor::fromRgbF(float(base.redF() * (1 - amount) + tint.redF() * amount),
                            float(base.greenF() * (1 - amount) + tint.greenF() * amount),
                            float(base.blueF() * (1 - amount) + tint.blueF() * amount));
}

} // namespace

bool isDarkPalette(const QPalette &palette) {
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

BackdropColours backdropColours(bool dark) {
    const QColor background(dark ? 0x0B1220 : 0xF8FAFC);
    const QColor accent(dark ? 0x3B82F6 : 0x2563EB);
    return {background, mix(background, accent, 0.10)};
}

BackdropItem::BackdropItem(BackdropColours colours, QQuickItem *parent) : QQuickItem(parent), m_colours(colours) {
    setFlag(ItemHasContents);
}

QSGNode *BackdropItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    // Bands of solid colour, one per step of the colour channel that changes most: the same
    // steps a smooth gradient shows on screen, and every scene graph backend, the software one
    // included, fills rectangles fast.
    const QColor &top = m_colours.top, &bottom = m_colours.background;
    QSGNode *root = old;
    if (!root) {
        root = new QSGNode;
        const int range = std::max({qAbs(top.red() - bottom.red()), qAbs(top.green() - bottom.green()),
                                    qAbs(top.blue() - bottom.blue())});
        const int bands = std::max(1, range + 1);
        for (int i = 0; i < bands; ++i) {
            const qreal t = (i + 0.5) / bands;
            QSGRectangleNode *band = window()->createRectangleNode();
            band->setColor(QColor(qRound(top.red() + (bottom.red() - top.red()) * t),
                                  qRound(top.green() + (bottom.green() - top.green()) * t),
                                  qRound(top.blue() + (bottom.blue() - top.blue()) * t)));
            root->appendChildNode(band);
        }
    }
    const int bands = root->childCount();
    int i = 0;
    for (QSGNode *child = root->firstChild(); child; child = child->nextSibling(), ++i) {
        // Whole pixels, so neighbouring bands neither overlap nor leave a seam.
        const qreal y0 = std::floor(height() * i / bands), y1 = std::floor(height() * (i + 1) / bands);
        static_cast<QSGRectangleNode *>(child)->setRect(QRectF(0, y0, width(), y1 - y0));
    }
    return root;
}

void applyWindowOptions(QQuickWindow *window, std::optional<QSize> size) {
    window->setTitle(product::displayName());
    // A window the platform opened full-screen, maximised or minimised becomes a normal one first.
    window->setWindowStates(Qt::WindowNoState);
    // On a screen smaller than the usual window (a phone, a small laptop) the window fits the
    // screen and starts on it, never partly outside.
    QSize wanted = size.value_or(kWindowSize);
    QSize minimum = kMinimumSize;
    QScreen *screen = window->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (area.isValid()) {
        minimum = minimum.boundedTo(area.size());
        if (!size)
            wanted = wanted.boundedTo(area.size());
    }
    window->setMinimumSize(minimum);
    window->resize(wanted);
    if (area.isValid()) {
        const QPoint centred = area.center() - QPoint(wanted.width() / 2, wanted.height() / 2);
        window->setPosition(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
    }
}

std::unique_ptr<QQuickWindow> createLaunchWindow(std::optional<QSize> size) {
    auto window = std::make_unique<QQuickWindow>();
    applyWindowOptions(window.get(), size);
    const BackdropColours colours = backdropColours(isDarkPalette(QGuiApplication::palette()));
    window->setColor(colours.background);
    auto *backdrop = new BackdropItem(colours, window->contentItem());
    backdrop->setObjectName(QStringLiteral("launch-backdrop"));
    // Fills the window at every size, as the content will.
    const auto fill = [backdrop, content = window->contentItem()] { backdrop->setSize(content->size()); };
    QObject::connect(window->contentItem(), &QQuickItem::widthChanged, backdrop, fill);
    QObject::connect(window->contentItem(), &QQuickItem::heightChanged, backdrop, fill);
    fill();
    return window;
}

} // namespace quorvel
