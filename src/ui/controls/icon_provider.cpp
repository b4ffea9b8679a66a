/*
 * Turns an icon's name, with an optional colour and stroke width, into an image that QML can show.
 * The icons are kept as path data text on a 24-unit grid; requestImage splits the id it is given,
 * and render looks up the text, has pathOf turn it into a painter path (arcTo supplies the arcs as
 * cubic curves) and strokes that at the wanted pixel size. Finished images go into one cache that
 * all instances share, guarded by a mutex, while the drawing itself runs outside the lock. install
 * has to run on an engine before its QML can ask for an icon.
 */
#include "icon_provider.h"

#include <QCache>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QUrlQuery>

#include <cmath>
#include <numbers>

namespace {

// The icons' outlines on the 24-unit grid, by name: stroked, never filled.
const QHash<QString, QString> &outlines() {
    // Built on the first call and only read afterwards, so threads that draw at the same time need
    // no lock for it.
    static const QHash<QString, QString> table{
        {QStringLiteral("ticket"), QStringLiteral("M3 8a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v2a2 2 0 0 0 0 4v2a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-2a2 2 0 0 0 0-4z M14 6v2 M14 11v2 M14 16v2")},
        {QStringLiteral("receipt"), QStringLiteral("M5 3h14v18l-3-2-2 2-2-2-2 2-2-2-3 2z M9 8h6 M9 12h6 M9 16h3")},
        {QStringLiteral("search"), QStringLiteral("M11 4a7 7 0 1 0 0 14a7 7 0 1 0 0-14z M20 20l-4-4")},
        {QStringLiteral("searchOff"), QStringLiteral("M11 4a7 7 0 1 0 0 14a7 7 0 1 0 0-14z M20 20l-4-4 M8.5 8.5l5 5 M13.5 8.5l-5 5")},
        {QStringLiteral("refresh"), QStringLiteral("M20 11a8 8 0 0 0-14.9-3.5 M4 4v4h4 M4 13a8 8 0 0 0 14.9 3.5 M20 20v-4h-4")},
        {QStringLiteral("sweep"), QStringLiteral("M15 3l-5.5 9 M6 12h8l3 9H4z M8 16l-1 5 M11.5 16v5 M20 9h2 M19 5.5l1.5-1 M19 12.5l1.5 1")},
        {QStringLiteral("person"), QStringLiteral("M12 4a4 4 0 1 0 0 8a4 4 0 1 0 0-8z M4 21a8 8 0 0 1 16 0")},
        {QStringLiteral("clock"), QStringLiteral("M12 3a9 9 0 1 0 0 18a9 9 0 1 0 0-18z M12 7v5l3 2")},
        {QStringLiteral("image"), QStringLiteral("M3 4h18v16H3z M8 8a1.5 1.5 0 1 0 0 3a1.5 1.5 0 1 0 0-3z M21 16l-5-5-11 9")},
        {QStringLiteral("circle"), QStringLiteral("M12 3a9 9 0 1 0 0 18a9 9 0 1 0 0-18z")},
        {QStringLiteral("printer"), QStringLiteral("M6 9V3h12v6 M6 18H4a1 1 0 0 1-1-1v-6a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v6a1 1 0 0 1-1 1h-2 M6 14h12v7H6z")},
        {QStringLiteral("hourglass"), QStringLiteral("M6 3h12 M6 21h12 M7 3v3a5 5 0 0 0 10 0V3 M7 21v-3a5 5 0 0 1 10 0v3")},
        {QStringLiteral("share"), QStringLiteral("M18 3a3 3 0 1 0 0 6a3 3 0 1 0 0-6z M6 9a3 3 0 1 0 0 6a3 3 0 1 0 0-6z M18 15a3 3 0 1 0 0 6a3 3 0 1 0 0-6z M8.6 13.5l6.8 4 M15.4 6.5l-6.8 4")},
        {QStringLiteral("label"), QStringLiteral("M20.6 13.4l-7.2 7.2a2 2 0 0 1-2.8 0L3 13V3h10l7.6 7.6a2 2 0 0 1 0 2.8z M7.5 7.5h.01")},
        {QStringLiteral("sheet"), QStringLiteral("M6 2h9l5 5v15H6z M14 2v6h6 M9 13h6 M9 17h6")},
        {QStringLiteral("wifi"), QStringLiteral("M2 9a15 15 0 0 1 20 0 M5 12.5a10 10 0 0 1 14 0 M8.5 16a5 5 0 0 1 7 0 M12 20h.01")},
        {QStringLiteral("wifiOff"), QStringLiteral("M2 9a15 15 0 0 1 6.5-3.6 M12 5a15 15 0 0 1 10 4 M5 12.5a10 10 0 0 1 5-2.6 M16 10.8a10 10 0 0 1 3 1.7 M8.5 16a5 5 0 0 1 7 0 M12 20h.01 M3 3l18 18")},
        {QStringLiteral("refresh"), QStringLiteral("M20 11a8 8 0 0 0-14.5-4.5L3 9 M3 4v5h5 M4 13a8 8 0 0 0 14.5 4.5L21 15 M21 20v-5h-5")},
        {QStringLiteral("eye"), QStringLiteral("M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z M12 9a3 3 0 1 0 0 6a3 3 0 1 0 0-6z")},
        {QStringLiteral("eyeOff"), QStringLiteral("M9.9 5.2A9.7 9.7 0 0 1 12 5c6.5 0 10 7 10 7a17 17 0 0 1-2.7 3.6 M6.6 6.6C3.7 8.5 2 12 2 12s3.5 7 10 7a9.6 9.6 0 0 0 5.4-1.6 M9.9 9.9a3 3 0 0 0 4.2 4.2 M3 3l18 18")},
        {QStringLiteral("paste"), QStringLiteral("M9 4h6v3H9z M9 5H6v16h12V5h-3 M9 12h6 M9 16h4")},
        {QStringLiteral("share"), QStringLiteral("M12 3v12 M7 8l5-5 5 5 M5 13v7h14v-7")},
        {QStringLiteral("info"), QStringLiteral("M12 3a9 9 0 1 0 0 18a9 9 0 1 0 0-18z M12 11v6 M12 7.5h.01")},
        {QStringLiteral("folders"), QStringLiteral("M7 4h3l2 2h7a1 1 0 0 1 1 1v1 M3 10a1 1 0 0 1 1-1h5l2 2h8a1 1 0 0 1 1 1v7a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1z")},
        {QStringLiteral("gear"), QStringLiteral("M10.3 2.5h3.4l.5 2.6 1.8 1 2.5-.9 1.7 2.9-2 1.7v2.4l2 1.7-1.7 2.9-2.5-.9-1.8 1-.5 2.6h-3.4l-.5-2.6-1.8-1-2.5.9-1.7-2.9 2-1.7v-2.4l-2-1.7 1.7-2.9 2.5.9 1.8-1z M12 9a3 3 0 1 0 0 6a3 3 0 1 0 0-6z")},
        {QStringLiteral("swap"), QStringLiteral("M7 4L3 8l4 4 M3 8h14 M17 12l4 4-4 4 M21 16H7")},
        {QStringLiteral("back"), QStringLiteral("M19 12H5 M12 19l-7-7 7-7")},
        {QStringLiteral("close"), QStringLiteral("M18 6L6 18 M6 6l12 12")},
        {QStringLiteral("lock"), QStringLiteral("M5 11h14v10H5z M8 11V7a4 4 0 0 1 8 0v4")},
        {QStringLiteral("router"), QStringLiteral("M3 14h18v6H3z M7 17h.01 M11 17h.01 M16 14V10 M13 7.5a4 4 0 0 1 6 0 M10.5 5a7.5 7.5 0 0 1 11 0")},
        {QStringLiteral("key"), QStringLiteral("M8 11a4 4 0 1 0 0 8a4 4 0 1 0 0-8z M10.8 12.2L20 3 M17 6l3 3 M14.5 8.5l2 2")},
        {QStringLiteral("qr"), QStringLiteral("M3 3h7v7H3z M14 3h7v7h-7z M3 14h7v7H3z M14 14h3v3h-3z M20 14v.01 M14 20h.01 M17 17h4v4h-4z")},
        {QStringLiteral("plus"), QStringLiteral("M12 5v14 M5 12h14")},
        {QStringLiteral("edit"), QStringLiteral("M4 20h4L19 9l-4-4L4 16z M13.5 6.5l4 4")},
        {QStringLiteral("copy"), QStringLiteral("M9 9h11v11H9z M5 15H4V4h11v1")},
        {QStringLiteral("mail"), QStringLiteral("M3 5h18v14H3z M3 7l9 6 9-6")},
        {QStringLiteral("download"), QStringLiteral("M12 3v12 M7 10l5 5 5-5 M5 21h14")},
        {QStringLiteral("external"), QStringLiteral("M14 3h7v7 M10 14L21 3 M19 14v6H4V5h6")},
        {QStringLiteral("alert"), QStringLiteral("M12 3L2 21h20z M12 10v5 M12 18h.01")},
        {QStringLiteral("check"), QStringLiteral("M20 6L9 17l-5-5")},
        {QStringLiteral("shield"), QStringLiteral("M12 3l8 3v6c0 5-3.5 8-8 9c-4.5-1-8-4-8-9V6z")},
        {QStringLiteral("chevron"), QStringLiteral("M9 6l6 6-6 6")},
        {QStringLiteral("logout"), QStringLiteral("M9 21H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h4 M16 17l5-5-5-5 M21 12H9")},
        {QStringLiteral("scan"), QStringLiteral("M3 8V5a2 2 0 0 1 2-2h3 M16 3h3a2 2 0 0 1 2 2v3 M21 16v3a2 2 0 0 1-2 2h-3 M8 21H5a2 2 0 0 1-2-2v-3 M7 12h10")},
        {QStringLiteral("globe"), QStringLiteral("M12 3a9 9 0 1 0 0 18a9 9 0 1 0 0-18z M3 12h18 M12 3c2.5 2.5 3.5 5.5 3.5 9s-1 6.5-3.5 9c-2.5-2.5-3.5-5.5-3.5-9s1-6.5 3.5-9z")},
        {QStringLiteral("info"), QStringLiteral("M12 3a9 9 0 1 0 0 18a9 9 0 1 0 0-18z M12 11v5 M12 8h.01")},
        {QStringLiteral("book"), QStringLiteral("M4 5a2 2 0 0 1 2-2h14v16H6a2 2 0 0 0-2 2z M4 19V5 M8 7h8")},
        {QStringLiteral("tray"), QStringLiteral("M3 13h5l1.5 3h5l1.5-3h5 M5 5h14l2 8v6H3v-6z")},
        {QStringLiteral("timer"), QStringLiteral("M12 8a6.5 6.5 0 1 0 0 13a6.5 6.5 0 1 0 0-13z M12 11v3.5l2 1.5 M10 3h4 M12 3v2")},
        {QStringLiteral("chevronDown"), QStringLiteral("M6 9l6 6 6-6")},
        {QStringLiteral("trash"), QStringLiteral("M4 7h16 M10 11v6 M14 11v6 M6 7l1 13h10l1-13 M9 7V4h6v3")},
        {QStringLiteral("folderPlus"), QStringLiteral("M3 6a1 1 0 0 1 1-1h5l2 2h9a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1z M12 10v6 M9 13h6")},
        {QStringLiteral("play"), QStringLiteral("M8 5v14l11-7z")},
        {QStringLiteral("sparkle"), QStringLiteral("M12 3v4 M12 17v4 M3 12h4 M17 12h4 M6 6l2.5 2.5 M15.5 15.5L18 18 M6 18l2.5-2.5 M15.5 8.5L18 6")},
    };
    return table;
}

// Also the side in pixels of an icon that is asked for without any size.
constexpr int kGrid = 24;
constexpr qreal kDefaultStroke = 2;
// Enough for every icon of a few screens at several sizes and colours (a 20-pixel icon takes 1.6 KB).
constexpr int kCacheBytes = 2 * 1024 * 1024;

/**
 * The elliptical arc of an outline from `from` to `to` (the radii, the x axis' rotation in
 * degrees and the two flags as path data gives them), appended to `path` as cubic curves of at
 * most a quarter turn each.
 */
void arcTo(QPainterPath &path, QPointF from, qreal rx, qreal ry, qreal rotation, bool large, bool sweep, QPointF to) {
    // A negative radius counts as its positive value.
    rx = std::abs(rx);
    ry = std::abs(ry);
    // With equal end points the ellipse is not determined, so nothing is drawn. A full circle
    // therefore has to be written as two half arcs, as the "circle" outline does.
    if (from == to)
        return;
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const qreal phi = qDegreesToRadians(rotation);
    const qreal cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // The end points in the ellipse's own axes, about the middle between them.
    const qreal dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const qreal x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    // Radii too small to reach from one point to the other grow until they just do.
    const qreal reach = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Example: radii of 1 between (0,0) and (4,0) give x1 = -2 and reach = 4, so both radii are
    // multiplied by 2 and the arc becomes a half circle about (2,0).
    if (reach > 1) {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const qreal num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const qreal den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After the radii have grown, num is zero up to rounding; the max keeps a tiny negative value
    // from turning the root into NaN, which would spread to every point of the arc.
    qreal factor = den > 0 ? std::sqrt(std::max<qreal>(0, num / den)) : 0;
    // Two ellipses of these radii pass through both points, and the flags choose between their
    // centres. "M3 8a2 2 0 0 1 2-2" runs from (3,8) to (5,6) with unlike flags: factor stays 1 and
    // the centre is (5,8). With equal flags it would be (3,6).
    if (large == sweep)
        factor = -factor;
    const qreal cx1 = factor * rx * y1 / ry, cy1 = -factor * ry * x1 / rx;
    const qreal cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const qreal cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
    // The signed angle from vector u to vector v, between minus and plus half a turn; positive is
    // clockwise on screen, as y grows downwards.
    const auto angle = [](qreal ux, qreal uy, qreal vx, qreal vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const qreal start = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    qreal turn = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    constexpr qreal pi = std::numbers::pi_v<qreal>;
    // The angle alone may go the wrong way round, so the sweep flag has the last word. For the
    // first half of "circle", from (12,3) to (12,21) with sweep 0, the angle is +180 degrees and
    // becomes -180, which takes the arc over the left side.
    if (!sweep && turn > 0)
        turn -= 2 * pi;
    else if (sweep && turn < 0)
        turn += 2 * pi;
    const auto point = [&](qreal t) {
        return QPointF(cx + rx * cosPhi * std::cos(t) - ry * sinPhi * std::sin(t),
                       cy + rx * sinPhi * std::cos(t) + ry * cosPhi * std::sin(t));
    };
    // The derivative of point by t; its length matters as well as its direction, since k scales it
    // into the distance of the control points.
    const auto tangent = [&](qreal t) {
        return QPointF(-rx * cosPhi * std::sin(t) - ry * sinPhi * std::cos(t),
                       -rx * sinPhi * std::sin(t) + ry * cosPhi * std::cos(t));
    };
    // The small slack keeps rounding from splitting an exact quarter turn in two: 90 degrees gives
    // one curve, 180 degrees two.
    const int segments = int(std::ceil(std::abs(turn) / (pi / 2 + 0.001)));
    const qreal step = turn / segments;
    // The control point distance that makes a cubic follow the arc, about 0.552 for a quarter
    // turn. It takes the sign of step, so the control points lie along the direction of travel for
    // a negative turn too.
    const qreal k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        const qreal t1 = start + i * step, t2 = t1 + step;
        // The last curve ends on the given point itself, not on a computed one, so that what
        // follows joins without a gap from rounding.
        const QPointF p2 = i == segments - 1 ? to : point(t2);
        path.cubicTo(point(t1) + k * tangent(t1), p2 - k * tangent(t2), p2);
    }
}

} // namespace

// The numbers may take the path syntax's short forms ("1.5-2", ".5.5", "1e1", arc flags that run
// into the next number).
QPainterPath IconImageProvider::pathOf(QStringView d) {
    // Reads one command after another until the text ends or something cannot be read; what was
    // drawn up to then is kept and returned, with no sign of the failure. `current` is held in
    // absolute coordinates throughout.
    QPainterPath path;
    qsizetype at = 0;
    const auto skip = [&] {
        while (at < d.size() && (d[at].isSpace() || d[at] == QLatin1Char(',')))
            ++at;
    };
    // Reads one number and leaves `at` just behind it. It gives false when there is none; `at` may
    // have moved by then, which does not matter because a failed read ends the parse.
    const auto number = [&](qreal &out) {
        skip();
        const qsizetype begin = at;
        if (at < d.size() && (d[at] == QLatin1Char('-') || d[at] == QLatin1Char('+')))
            ++at;
        bool digits = false, point = false;
        // A sign or a second point ends the number and starts the next one: "1.5-2" gives 1.5 and
        // -2, "1.5.5" gives 1.5 and .5.
        while (at < d.size() && (d[at].isDigit() || (d[at] == QLatin1Char('.') && !point))) {
            point = point || d[at] == QLatin1Char('.');
            digits = digits || d[at].isDigit();
            ++at;
        }
        // The "e" is taken only when digits follow, with or without a sign; otherwise it stays in
        // the text and is met as a command letter.
        if (digits && at < d.size() && (d[at] == QLatin1Char('e') || d[at] == QLatin1Char('E'))) {
            qsizetype exponent = at + 1;
            if (exponent < d.size() && (d[exponent] == QLatin1Char('-') || d[exponent] == QLatin1Char('+')))
                ++exponent;
            if (exponent < d.size() && d[exponent].isDigit()) {
                at = exponent;
                while (at < d.size() && d[at].isDigit())
                    ++at;
            }
        }
        bool ok = false;
        out = digits ? d.sliced(begin, at - begin).toDouble(&ok) : 0;
        return ok;
    };
    // An arc's flags are single digits, which may run into what follows them ("a1 1 0 013 3").
    const auto flag = [&](bool &out) {
        // Takes exactly one character. In "013" two calls give 0 and 1 and leave 3 for number,
        // which would have read all of it as 13.
        skip();
        if (at >= d.size() || (d[at] != QLatin1Char('0') && d[at] != QLatin1Char('1')))
            return false;
        out = d[at++] == QLatin1Char('1');
        return true;
    };
    QChar command;
    QPointF current, subpathStart, lastControl;
    QChar lastCommand;
    while (true) {
        skip();
        if (at >= d.size())
            break;
        // Without a new letter the last command applies again to the next numbers: "M12 19l-7-7
        // 7-7" draws from (12,19) to (5,12) and on to (12,5).
        if (d[at].isLetter())
            command = d[at++];
        else if (command.isNull())
            break; // numbers before any command
        const bool relative = command.isLower();
        // A copy, so the cases below can assign `current` within a call's arguments without
        // shifting the other points of the same command.
        const QPointF origin = relative ? current : QPointF();
        const QChar upper = command.toUpper();
        bool ok = true;
        qreal v[7] = {};
        // Fills the first `count` values and stops at the first that fails; `ok` then also ends
        // the outer loop. A command whose numbers are incomplete draws nothing.
        const auto read = [&](int count) {
            for (int i = 0; i < count && ok; ++i)
                ok = number(v[i]);
            return ok;
        };
        switch (upper.unicode()) {
        case 'M':
            if (!read(2))
                break;
            current = origin + QPointF(v[0], v[1]);
            path.moveTo(current);
            // Kept for Z, which returns here.
            subpathStart = current;
            // More pairs after a move are lines.
            command = relative ? QLatin1Char('l') : QLatin1Char('L');
            break;
        case 'L':
            if (read(2))
                path.lineTo(current = origin + QPointF(v[0], v[1]));
            break;
        case 'H':
            // Does not use `origin`: the y must stay the current one even for an absolute H, where
            // `origin` is (0,0). V does the same for x.
            if (read(1))
                path.lineTo(current = QPointF(v[0] + (relative ? current.x() : 0), current.y()));
            break;
        case 'V':
            if (read(1))
                path.lineTo(current = QPointF(current.x(), v[0] + (relative ? current.y() : 0)));
            break;
        case 'C':
            if (read(6)) {
                // The second control point is remembered in absolute coordinates, because a
                // following S mirrors it.
                lastControl = origin + QPointF(v[2], v[3]);
                path.cubicTo(origin + QPointF(v[0], v[1]), lastControl, current = origin + QPointF(v[4], v[5]));
            }
            break;
        case 'S':
            if (read(4)) {
                const QChar last = lastCommand.toUpper();
                // Mirroring the last control point about the current point makes the curves join
                // smoothly. In "eye" the first curve ends at (12,5) with its control at (5.5,5),
                // so the next one starts with (18.5,5). After any other command there is nothing
                // to mirror and the current point is used.
                const QPointF first = last == QLatin1Char('C') || last == QLatin1Char('S')
                                          ? 2 * current - lastControl
                                          : current;
                lastControl = origin + QPointF(v[0], v[1]);
                path.cubicTo(first, lastControl, current = origin + QPointF(v[2], v[3]));
            }
            break;
        case 'Q':
            if (read(4)) {
                lastControl = origin + QPointF(v[0], v[1]);
                path.quadTo(lastControl, current = origin + QPointF(v[2], v[3]));
            }
            break;
        case 'T':
            if (read(2)) {
                const QChar last = lastCommand.toUpper();
                // The mirrored point is stored again, so a run of T commands mirrors each from the
                // one before. Without a preceding Q or T the control is the current point, which
                // gives a straight line.
                lastControl = last == QLatin1Char('Q') || last == QLatin1Char('T') ? 2 * current - lastControl : current;
                path.quadTo(lastControl, current = origin + QPointF(v[0], v[1]));
            }
            break;
        case 'A': {
            bool large = false, sweep = false;
            // The order of the calls is the order in the text: both radii, the rotation, the two
            // flags, then the end point. Only the end point is relative for "a".
            ok = number(v[0]) && number(v[1]) && number(v[2]) && flag(large) && flag(sweep) && number(v[3]) &&
                 number(v[4]);
            if (ok) {
                const QPointF to = origin + QPointF(v[3], v[4]);
                arcTo(path, current, v[0], v[1], v[2], large, sweep, to);
                current = to;
            }
            break;
        }
        case 'Z':
            path.closeSubpath();
            // A relative command after the close counts from the start of the closed part, not
            // from its last drawn point.
            current = subpathStart;
            break;
        default:
            ok = false;
        }
        // Leaves the loop, which a break inside the switch cannot do.
        if (!ok)
            break;
        lastCommand = command;
    }
    return path;
}

// The Image type makes Qt Quick fetch the icons through requestImage.
IconImageProvider::IconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

void IconImageProvider::install(QQmlEngine &engine) {
    // The engine takes ownership of the provider, so it is not deleted here. The name is the one
    // QML image addresses have to use.
    engine.addImageProvider(QStringLiteral("icon"), new IconImageProvider);
}

// An unknown name gives an empty string, which render takes as nothing to draw.
QString IconImageProvider::outline(const QString &name) { return outlines().value(name); }

// In no particular order, as they come from a hash; sort them where the order is seen.
QStringList IconImageProvider::names() { return outlines().keys(); }

QImage IconImageProvider::render(const QString &name, const QColor &color, qreal strokeWidth, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it first also means that an unknown name or a
    // fully transparent colour gives a blank image of the asked size.
    image.fill(Qt::transparent);
    const QString path = outline(name);
    if (path.isEmpty() || pixels.isEmpty() || color.alpha() == 0)
        return image;
    {
        // The inner block ends the painter before the image is copied.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Each axis is scaled by itself, so a size that is not square stretches the icon and its
        // line.
        painter.scale(pixels.width() / qreal(kGrid), pixels.height() / qreal(kGrid));
        // The round caps are needed for the dots: "h.01" is a line of almost no length, and only
        // its caps make it visible, as a dot as wide as the stroke.
        painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(pathOf(path));
    }
    // An image that was painted on keeps its paint engine, with the buffers its strokes grew,
    // for as long as the image lives (the cache keeps icons for the whole run): the copy that is
    // kept has none.
    return image.copy();
}

QImage IconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize) {
    static QMutex mutex;
    static QCache<QString, QImage> cache(kCacheBytes);

    // A missing side takes the other's length, and with both missing the icon is 24 by 24: (0,32)
    // becomes 32 by 32. The width is settled first because the height may be taken from it.
    QSize pixels = requestedSize;
    if (pixels.width() <= 0)
        pixels.setWidth(pixels.height() > 0 ? pixels.height() : kGrid);
    if (pixels.height() <= 0)
        pixels.setHeight(pixels.width());
    // The whole id is part of the key, so each colour and stroke width has its own entry.
    const QString key = id + QLatin1Char('@') + QString::number(pixels.width()) + QLatin1Char('x') +
                        QString::number(pixels.height());
    QImage image;
    {
        // The image is copied out while the lock is held, since another thread's insert may delete
        // the cached object. Drawing happens without the lock; two threads may then draw the same
        // icon, and the later insert replaces the earlier.
        QMutexLocker lock(&mutex);
        if (const QImage *kept = cache.object(key))
            image = *kept;
    }
    if (image.isNull()) {
        const qsizetype query = id.indexOf(QLatin1Char('?'));
        // Without a "?" `query` is -1, and left(-1) gives the whole id.
        const QString name = id.left(query);
        const QUrlQuery options(query < 0 ? QString() : id.mid(query + 1));
        // The colour comes without its "#", which would start a fragment in an address: "ff0000"
        // is red, "80ff0000" the same red at about half opacity. A missing or unreadable value
        // ends up black.
        QColor color(QLatin1Char('#') + options.queryItemValue(QStringLiteral("color")));
        if (!color.isValid())
            color = Qt::black;
        bool ok = false;
        qreal stroke = options.queryItemValue(QStringLiteral("stroke")).toDouble(&ok);
        // Also covers a missing width, as an empty text does not convert.
        if (!ok || stroke <= 0)
            stroke = kDefaultStroke;
        image = render(name, color, stroke, pixels);
        QMutexLocker lock(&mutex);
        // The cache owns the new object and counts its bytes, dropping the least recently used
        // entries to make room. An image over the limit, such as 725 by 725 pixels, is deleted at
        // once, so the one returned is the local `image`.
        cache.insert(key, new QImage(image), int(image.sizeInBytes()));
    }
    if (size)
        *size = image.size();
    return image;
}
