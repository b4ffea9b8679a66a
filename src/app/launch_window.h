#pragma once

#include <QColor>
#include <QQuickItem>
#include <QSize>

#include <memory>
#include <optional>

class QPalette;
class QQuickWindow;

namespace quorvel {

/** Whether a palette is a dark one (its window darker than its text), as the QML theme decides. */
bool isDarkPalette(const QPalette &palette);

/**
 * The splash's backdrop: the background tinted with a tenth of the accent at the top, the plain
 * background at the bottom; the same colours as the theme's.
 */
struct BackdropColours {
    QColor background;
    QColor top;
};
BackdropColours backdropColours(bool dark);

/** The backdrop's vertical gradient, drawn by the scene graph alone, so the first frame needs no QML. */
class BackdropItem : public QQuickItem {
  public:
    explicit BackdropItem(BackdropColours colours, QQuickItem *parent = nullptr);

  protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

  private:
    BackdropColours m_colours;
};

/**
 * Size 1180 × 820, minimum 720 × 560, title, normal state, centred on its screen; then `size`,
 * when given, from the same top-left corner.
 */
void applyWindowOptions(QQuickWindow *window, std::optional<QSize> size = std::nullopt);

/**
 * The application's window before its content: window options applied, painted with the
 * backdrop for the application palette. Not shown yet.
 */
std::unique_ptr<QQuickWindow> createLaunchWindow(std::optional<QSize> size);

} // namespace quorvel
