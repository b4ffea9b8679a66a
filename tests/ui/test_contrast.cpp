// The theme's colour pairs against the WCAG AA contrast ratios, in the light and the dark theme:
// 4.5:1 for text (including the dimmed, not-yet-ready buttons that must stay readable), 3:1 for
// icons, focus rings and the introduction's page marks.
#include "screen_harness.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlContext>
#include <QQmlExpression>
#include <QRegularExpression>

#include <cmath>

namespace {

// Turns an sRGB channel from 0 to 1 into linear light: a straight line near black, a power curve
// above it. A channel of 0.5 becomes about 0.214.
double channel(double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
// The three weights add up to 1, so white gives 1 and black 0. Alpha is ignored, so colours have
// to be opaque by the time they get here.
double luminance(const QColor &c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
// The order of the arguments doesn't matter, as the lighter one always goes on top. White and
// black give 1.05 / 0.05 = 21, two equal colours give 1.
double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
/** `tint` at `amount` laid over `base`, as the screens draw tinted surfaces. */
QColor over(const QColor &tint, double amount, const QColor &base) {
    // Mixes the encoded channel values, not linear light, and returns an opaque colour. Black at
    // 0.10 over white leaves 0.9 in each channel.
    return QColor::fromRgbF(float(tint.redF() * amount + base.redF() * (1 - amount)),
                            float(tint.greenF() * amount + base.greenF() * (1 - amount)),
                            float(tint.blueF() * amount + base.blueF() * (1 - amount)));
}

// Stands in for the system's colour scheme: pairs() installs it on the application and waits for
// the theme to follow.
QPalette palette(bool dark) {
    QPalette p;
    p.setColor(QPalette::Window, dark ? QColor(0x0B1220) : QColor(0xF8FAFC));
    p.setColor(QPalette::WindowText, dark ? QColor(0xF1F5F9) : QColor(0x0F172A));
    return p;
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT

    std::unique_ptr<UiHarness> ui;
    // Belongs to the QML engine, so it is valid only as long as the harness in `ui` lives.
    QObject *theme = nullptr;

    /** A theme colour by name, or "name@amount/base" for a tint of one over another. */
    static QColor resolve(QObject *theme, const QString &colour) {
        if (colour.contains(QLatin1Char('@'))) {
            const QStringList parts = colour.split(QRegularExpression(QStringLiteral("[@/]")));
            return over(resolve(theme, parts[0]), parts[1].toDouble(), resolve(theme, parts[2]));
        }
        const QVariant v = theme->property(colour.toLatin1());
        // A misspelt name ends the whole run, instead of letting an invalid colour be measured as
        // if it were real.
        if (!v.isValid())
            qFatal("no theme colour %s", qPrintable(colour));
        return v.value<QColor>();
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanupTestCase() {
        // Runs after the last row; the theme pointer must not be used from here on.
        ui.reset();
    }

    void pairs_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("minimum");
        const struct {
            const char *what, *fg, *bg;
            double min;
        } pairs[] = {
            {"body text", "foreground", "background", 4.5},
            {"text on cards", "foreground", "card", 4.5},
            {"text on muted surfaces (chips, segments)", "foreground", "mutedBackground", 4.5},
            {"secondary text", "muted", "background", 4.5},
            {"secondary text on cards", "muted", "card", 4.5},
            {"dimmed button text", "muted", "mutedBackground", 4.5},
            {"introduction body on its gradient", "muted", "accent@0.10/background", 4.5},
            {"links and accent titles", "accent", "background", 4.5},
            {"accent text on cards", "accent", "card", 4.5},
            {"selected chip", "accentText", "accent@0.20/card", 4.5},
            {"tonal button", "accentText", "accent@0.18/background", 4.5},
            {"primary button", "accentForeground", "accentFill", 4.5},
            {"destructive button", "destructiveForeground", "destructiveFill", 4.5},
            {"destructive text", "destructive", "background", 4.5},
            {"destructive text on cards", "destructive", "card", 4.5},
            {"failure toast", "destructive", "destructiveSurface", 4.5},
            {"demo badge", "warningText", "warning@0.16/background", 4.5},
            {"focus ring", "focusRing", "background", 3},
            {"focus ring on cards", "focusRing", "card", 3},
            {"focus ring on muted surfaces", "focusRing", "mutedBackground", 3},
            {"focus ring on a tinted panel", "focusRing", "accent@0.10/background", 3},
            {"focus ring on the rail", "focusRingOnDark", "rail", 3},
            {"focus ring on the selected rail button", "focusRingOnDark", "railSelected", 3},
            {"page marks", "pageDot", "accent@0.10/background", 3},
            {"current page mark", "accent", "accent@0.10/background", 3},
            {"accent icons", "accent", "card", 3},
            {"muted icons", "muted", "card", 3},
            {"destructive icons", "destructive", "card", 3},
        };
        // Each pair is measured once per theme, light rows first, with names such as "light, body
        // text".
        for (bool dark : {false, true})
            for (const auto &p : pairs)
                QTest::addRow("%s, %s", dark ? "dark" : "light", p.what)
                    << dark << QString::fromLatin1(p.fg) << QString::fromLatin1(p.bg) << p.min;
    }
    void pairs() {
        QFETCH(bool, dark);
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(double, minimum);
        // The first row starts the application and the later ones reuse it, changing only the
        // palette.
        if (!ui) {
            ui = std::make_unique<UiHarness>();
            ui->start();
            // The theme as the main file sees it.
            QQmlExpression lookup(qmlContext(ui->content.get()), ui->content.get(), QStringLiteral("Theme"));
            theme = lookup.evaluate().value<QObject *>();
            QVERIFY(theme);
        }
        // The colours may be read only after the theme's own flag has changed; otherwise a dark
        // row could measure light colours. If the mode is the same as in the row before, the check
        // passes at once.
        QGuiApplication::setPalette(palette(dark));
        QTRY_COMPARE(theme->property("dark").toBool(), dark);
        const QColor fg = resolve(theme, foreground), bg = resolve(theme, background);
        const double ratio = contrast(fg, bg);
        // The tiny allowance lets a ratio of exactly 4.5 pass despite rounding. The message shows
        // two decimals, so a failing 4.496 is printed as 4.50.
        QVERIFY2(ratio + 1e-9 >= minimum, qPrintable(QStringLiteral("%1 on %2: %3:1, needs %4:1")
                                                         .arg(fg.name(), bg.name())
                                                         .arg(ratio, 0, 'f', 2)
                                                         .arg(minimum)));
    }
};

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
