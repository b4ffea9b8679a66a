// The line icons drawn as images: every outline draws inside its square, at the size, colour and
// stroke asked for; the Icon control shows the same image at the window's device pixels (the test
// runs at a device pixel ratio of 2, where a 1× image scaled up would be blurred).
#include "screen_harness.h"

#include "ui/controls/icon_provider.h"

#include <QApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

struct Ink {
    int pixels = 0;  // pixels with any ink
    int maxAlpha = 0;
    QRect bounds;    // of the inked pixels
    QRgb strongest = 0;
};

Ink inkOf(const QImage &image) {
    Ink ink;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ++ink.pixels;
            ink.bounds |= QRect(x, y, 1, 1);
            if (qAlpha(p) > ink.maxAlpha) {
                ink.maxAlpha = qAlpha(p);
                ink.strongest = p;
            }
        }
    return ink;
}

QImage request(const QString &id, QSize size) {
    IconImageProvider provider;
    QSize given;
    const QImage image = provider.requestImage(id, &given, size);
    if (given != image.size())
        qWarning("the provider reports %dx%d for an image of %dx%d", given.width(), given.height(),
                 image.width(), image.height());
    return image;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    /** Every outline of the table draws: some ink, all of it inside the square and around its middle. */
    void everyOutlineDraws_data() {
        QTest::addColumn<QString>("name");
        for (const QString &name : IconImageProvider::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyOutlineDraws() {
        QFETCH(QString, name);
        const QImage image = IconImageProvider::render(name, Qt::black, 2, QSize(48, 48));
        const Ink ink = inkOf(image);
        QVERIFY2(ink.pixels > 40, qPrintable(QString::number(ink.pixels)));
        QCOMPARE(ink.maxAlpha, 255);
        // The outlines keep a margin on the grid; a stray point far off would show as lopsided bounds.
        QVERIFY2(QRect(0, 0, 48, 48).contains(ink.bounds), qPrintable(name));
        QVERIFY2(qAbs(ink.bounds.center().x() - 24) <= 8 && qAbs(ink.bounds.center().y() - 24) <= 8,
                 qPrintable(name));
    }

    /**
     * Path data in the forms the outlines use: places and steps, implied lines after a move,
     * numbers that run into each other, arcs (radii that grow to reach), smooth curves, and data
     * that stops reading where it breaks.
     */
    void readsPathData_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<int>("elements");
        QTest::newRow("places") << "M2 2L6 2L6 6L2 6z" << QRectF(2, 2, 4, 4) << 5;
        QTest::newRow("steps, lines after a move") << "m2 2 4 0 0 4h-4v-4" << QRectF(2, 2, 4, 4) << 5;
        QTest::newRow("numbers run together") << "M.5.5L1.5-.5l-1-1e0" << QRectF(0.5, -1.5, 1, 2) << 3;
        QTest::newRow("a circle of two arcs") << "M4 12a8 8 0 1 0 16 0a8 8 0 1 0-16 0z" << QRectF(4, 4, 16, 16) << 13;
        QTest::newRow("radii grown to reach, flags run on") << "M0 0A1 1 0 0110 0" << QRectF(0, -5, 10, 5) << 7;
        QTest::newRow("smooth curve mirrors its control")
            << "M0 0C0 4 4 4 4 0S8-4 8 0" << QRectF(0, -3, 8, 6) << 7;
        QTest::newRow("stops at what does not read") << "M1 1L2 2L3" << QRectF(1, 1, 1, 1) << 2;
        QTest::newRow("nothing before a command") << "1 1L2 2" << QRectF() << 0;
    }
    void readsPathData() {
        QFETCH(QString, data);
        QFETCH(QRectF, bounds);
        QFETCH(int, elements);
        const QPainterPath path = IconImageProvider::pathOf(data);
        QCOMPARE(path.elementCount(), elements);
        const QRectF got = path.boundingRect();
        const auto near = [](qreal a, qreal b) { return qAbs(a - b) < 0.01; };
        QVERIFY2(near(got.left(), bounds.left()) && near(got.top(), bounds.top()) && near(got.width(), bounds.width()) &&
                     near(got.height(), bounds.height()),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));
    }

    /** What the address asks for: the size in device pixels, the colour (with its alpha), the stroke. */
    void drawsWhatIsAsked_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("colour"); // of the strongest pixel; invalid: nothing drawn
        QTest::newRow("20 px") << "check?color=ff0000&stroke=2" << QSize(20, 20) << QSize(20, 20) << QColor(Qt::red);
        QTest::newRow("20 px at 2×") << "check?color=ff0000&stroke=2" << QSize(40, 40) << QSize(40, 40) << QColor(Qt::red);
        QTest::newRow("one side asked") << "qr?color=0000ff" << QSize(0, 30) << QSize(30, 30) << QColor(Qt::blue);
        QTest::newRow("no size asked") << "qr?color=00ff00" << QSize() << QSize(24, 24) << QColor(Qt::green);
        QTest::newRow("translucent") << "circle?color=80000000&stroke=3" << QSize(24, 24) << QSize(24, 24)
                                     << QColor(0, 0, 0, 0x80);
        QTest::newRow("no colour: black") << "circle" << QSize(24, 24) << QSize(24, 24) << QColor(Qt::black);
        QTest::newRow("unknown name") << "nothing?color=ff0000" << QSize(16, 16) << QSize(16, 16) << QColor();
        QTest::newRow("no name") << "?color=ff0000" << QSize(16, 16) << QSize(16, 16) << QColor();
    }
    void drawsWhatIsAsked() {
        QFETCH(QString, id);
        QFETCH(QSize, requested);
        QFETCH(QSize, size);
        QFETCH(QColor, colour);
        const QImage image = request(id, requested);
        QCOMPARE(image.size(), size);
        const Ink ink = inkOf(image);
        if (!colour.isValid()) {
            QCOMPARE(ink.pixels, 0);
            return;
        }
        QVERIFY(ink.pixels > 0);
        QVERIFY2(qAbs(qAlpha(ink.strongest) - colour.alpha()) <= 1, qPrintable(QString::number(qAlpha(ink.strongest))));
        QCOMPARE(QColor(ink.strongest).rgb() & 0xffffff, colour.rgb() & 0xffffff);
    }

    /** A wider stroke inks more; the same request twice gives the kept image. */
    void strokeAndCache() {
        const Ink thin = inkOf(request(QStringLiteral("circle?color=000000&stroke=1"), QSize(48, 48)));
        const Ink wide = inkOf(request(QStringLiteral("circle?color=000000&stroke=3"), QSize(48, 48)));
        QVERIFY2(wide.pixels > thin.pixels * 2, qPrintable(QStringLiteral("%1 %2").arg(thin.pixels).arg(wide.pixels)));
        const QImage first = request(QStringLiteral("person?color=123456&stroke=2"), QSize(20, 20));
        const QImage again = request(QStringLiteral("person?color=123456&stroke=2"), QSize(20, 20));
        QCOMPARE(again.cacheKey(), first.cacheKey());
    }

    /**
     * The control in a window: each icon shows the provider's image at the window's device pixels,
     * pixel for pixel over the ground (not an image of the logical size scaled up), at sizes,
     * colours and strokes of the screens. A change of colour redraws it.
     */
    void controlDrawsAtDevicePixels() {
        UiHarness ui;
        ui.start(QSize(400, 300));
        const qreal dpr = ui.window->effectiveDevicePixelRatio();
        QCOMPARE(dpr, 2.0);
        QQmlComponent component(ui.engine.get());
        component.setData(R"(
            import QtQuick
            import Quorvel
            Rectangle {
                width: 400; height: 300; color: "white"; z: 1000
                Icon { objectName: "a"; x: 10; y: 10; name: "check"; size: 14; strokeWidth: 3; color: "#cc0000" }
                Icon { objectName: "b"; x: 60; y: 10; name: "qr"; size: 20; color: "#80102030" }
                Icon { objectName: "c"; x: 110; y: 10; name: "receipt"; size: 56; strokeWidth: 1.5; color: "#336699" }
                // In a box larger than the icon: the icon stays at its size, centred.
                Icon { objectName: "d"; x: 200; y: 10; width: 40; height: 40; name: "clock"; size: 20; color: "black" }
            })",
                          QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/IconProbe.qml")));
        std::unique_ptr<QObject> made(component.create());
        QVERIFY2(made, qPrintable(component.errorString()));
        auto *ground = qobject_cast<QQuickItem *>(made.get());
        ground->setParentItem(ui.window->contentItem());

        struct Expected {
            const char *key;
            QString name;
            QColor colour;
            qreal stroke;
            qreal size;
            QPointF at; // of the icon's top left, in logical pixels
        };
        const QList<Expected> icons{
            {"a", QStringLiteral("check"), QColor(0xcc0000), 3, 14, {10, 10}},
            {"b", QStringLiteral("qr"), QColor(0x10, 0x20, 0x30, 0x80), 2, 20, {60, 10}},
            {"c", QStringLiteral("receipt"), QColor(0x336699), 1.5, 56, {110, 10}},
            {"d", QStringLiteral("clock"), Qt::black, 2, 20, {210, 20}},
        };
        const auto matches = [&](const QImage &shot, const Expected &e) {
            const int side = qRound(e.size * dpr);
            QImage expected(side, side, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::white);
            QPainter(&expected).drawImage(0, 0, IconImageProvider::render(e.name, e.colour, e.stroke, QSize(side, side)));
            const QImage seen = shot.copy(QRect((e.at * dpr).toPoint(), QSize(side, side)))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            int worst = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const QRgb a = seen.pixel(x, y), b = expected.pixel(x, y);
                    worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                      qAbs(qBlue(a) - qBlue(b))});
                }
            if (worst > 3)
                qWarning("%s: differs by up to %d per channel", e.key, worst);
            return worst <= 3;
        };
        QTRY_VERIFY(ui.find(QStringLiteral("d")) && ui.find(QStringLiteral("d"))->isVisible());
        QImage shot = ui.window->grabWindow();
        QCOMPARE(shot.size(), ui.window->size() * 2);
        for (const Expected &e : icons)
            QVERIFY2(matches(shot, e), e.key);

        ui.find(QStringLiteral("a"))->setProperty("color", QColor(0x00aa00));
        Expected recoloured = icons.first();
        recoloured.colour = QColor(0x00aa00);
        QTRY_VERIFY(matches(ui.window->grabWindow(), recoloured));
    }
};

int main(int argc, char **argv) {
    // Before the application: every window of the test at twice the pixels.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestIcons test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_icons.moc"
