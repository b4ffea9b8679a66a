#include "app/launch_window.h"

#include "platform/product.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <QImage>
#include <QSGImageNode>
#include <QScreen>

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
    // A column of the gradient, stretched with smooth filtering: every scene graph backend,
    // the software one included, draws an image node.
    auto *node = static_cast<QSGImageNode *>(old);
    if (!node) {
        constexpr int kSteps = 64;
        QImage column(1, kSteps, QImage::Format_RGB32);
        for (int y = 0; y < kSteps; ++y) {
            const qreal t = qreal(y) / (kSteps - 1);
            const QColor &a = m_colours.top, &b = m_colours.background;
            column.setPixel(0, y, qRgb(qRound(a.red() + (b.red() - a.red()) * t),
                                       qRound(a.green() + (b.green() - a.green()) * t),
                                       qRound(a.blue() + (b.blue() - a.blue()) * t)));
        }
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(column));
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setRect(boundingRect());
    return node;
}

void applyWindowOptions(QQuickWindow *window, std::optional<QSize> size) {
    window->setTitle(product::displayName());
    // A window the platform opened full-screen, maximised or minimised becomes a normal one first.
    window->setWindowStates(Qt::WindowNoState);
    window->setMinimumSize(kMinimumSize);
    window->resize(kWindowSize);
    if (QScreen *screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        window->setPosition(area.center() - QPoint(kWindowSize.width() / 2, kWindowSize.height() / 2));
    }
    // A size asked for on the command line (screenshots) keeps the window's top-left corner.
    if (size)
        window->resize(*size);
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
