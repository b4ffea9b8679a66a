pragma Singleton
import QtQuick
import Quorvel

/** Colours, spacing, corner radii and type sizes of the application, light and dark. */
QtObject {
    readonly property bool dark: Root.darkMode

    readonly property color accent: dark ? "#3B82F6" : "#2563EB"
    /** Accent text on accent tints (selected chips, tonal buttons): 4.5:1 on them. */
    readonly property color accentText: dark ? "#60A5FA" : "#1D4ED8"
    /** The fill under white text (primary buttons): 4.5:1 with it in both themes. */
    readonly property color accentFill: "#2563EB"
    readonly property color accentForeground: "#FFFFFF"
    /** Destructive text and icons; `destructiveFill` under white text. */
    readonly property color destructive: dark ? "#F87171" : "#B91C1C"
    readonly property color destructiveFill: "#DC2626"
    readonly property color destructiveForeground: "#FFFFFF"
    /** The surface of a destructive notice (a failure toast). */
    readonly property color destructiveSurface: dark ? "#3A1518" : "#FEF2F2"
    readonly property color background: dark ? "#0B1220" : "#F8FAFC"
    readonly property color foreground: dark ? "#F1F5F9" : "#0F172A"
    readonly property color card: dark ? "#111A2E" : "#FFFFFF"
    readonly property color muted: dark ? "#94A3B8" : "#556376"
    readonly property color mutedBackground: dark ? "#1B263B" : "#EEF2F7"
    readonly property color border: dark ? "#24324A" : "#E2E8F0"
    readonly property color success: dark ? "#34D399" : "#059669"
    readonly property color warning: dark ? "#FBBF24" : "#D97706"
    /** Text in the warning colour (the "Demo" badge): readable on a warning tint. */
    readonly property color warningText: dark ? "#FBBF24" : "#92400E"
    /** The keyboard focus ring: at least 3:1 against the background, the cards and the muted surfaces. */
    readonly property color focusRing: dark ? "#60A5FA" : "#1D4ED8"
    /** The focus ring on the dark profile rail (both themes). */
    readonly property color focusRingOnDark: "#FFFFFF"
    /** The introduction's marks of the pages not shown (the current one is accent). */
    readonly property color pageDot: "#64748B"
    /** The desktop profile rail. */
    readonly property color rail: Qt.rgba(23 / 255, 36 / 255, 67 / 255, 1)
    readonly property color railSelected: Qt.rgba(56 / 255, 71 / 255, 99 / 255, 1)

    // One spacing scale.
    readonly property int space1: 4
    readonly property int space2: 8
    readonly property int space3: 12
    readonly property int space4: 16
    readonly property int space5: 20
    readonly property int space6: 24
    readonly property int space7: 28

    readonly property int radiusSmall: 8
    readonly property int radius: 12
    readonly property int radiusLarge: 16

    // Type sizes.
    readonly property int textSmall: 12
    readonly property int textBody: 14
    readonly property int textLarge: 17
    readonly property int textTitle: 22

    readonly property int controlHeight: 44
    readonly property int animationFast: 140
    readonly property int animation: 220

    readonly property string monoFamily: "DejaVu Sans Mono"

    /** `base` with `amount` (0..1) of `tint` laid over it. */
    function mix(base: color, tint: color, amount: real): color {
        return Qt.tint(base, Qt.rgba(tint.r, tint.g, tint.b, amount))
    }
    function alpha(c: color, a: real): color {
        return Qt.rgba(c.r, c.g, c.b, a)
    }
}
