#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QQuickImageProvider>
#include <QString>
#include <QStringList>

class QQmlEngine;

/**
 * The line icons as raster images, for `Image { source: "image://icon/<name>?color=<argb>&stroke=<w>" }`
 * (what Icon.qml asks for): the icon's outline on its 24-unit grid stroked with round caps and
 * joins, `stroke` units wide (2 if not given), in the colour given as hex digits (rgb or argb,
 * no '#'), scaled to the requested size in device pixels (24 × 24 if none). A name without an
 * outline gives a transparent image of that size. The images are kept: the same request is drawn
 * once.
 */
class IconImageProvider : public QQuickImageProvider {
  public:
    IconImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /** Adds the provider to `engine` under "icon". */
    static void install(QQmlEngine &engine);

    /** The outline of icon `name` as SVG path data on the 24-unit grid; empty for an unknown name. */
    static QString outline(const QString &name);

    /** The names of every icon with an outline. */
    static QStringList names();

    /**
     * Path data as the outlines are written (M, L, H, V, C, S, Q, T, A and Z, in capitals for
     * places and in small letters for steps) as a painter path; what does not read ends the path.
     */
    static QPainterPath pathOf(QStringView pathData);

    /** The icon drawn without the cache: `pixels` wide and high. */
    static QImage render(const QString &name, const QColor &color, qreal strokeWidth, QSize pixels);
};
