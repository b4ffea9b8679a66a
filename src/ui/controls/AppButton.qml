import QtQuick

/**
 * The application's button. `variant`: "primary", "outline", "ghost", "destructive", "tonal" or
 * "ghostDestructive" (no fill, the text in the destructive colour: a destructive action that is
 * not the page's main one).
 * An `iconName` puts an icon before the text.
 */
Pressable {
    id: control
    property string variant: "primary"
    property string iconName
    property bool large: false
    /** Drawn like a disabled button while still taking taps (it then explains what is missing). */
    property bool dimmed: false
    destructive: variant === "destructive" || variant === "ghostDestructive"

    implicitHeight: large ? 56 : Theme.controlHeight
    implicitWidth: Math.max(implicitHeight, label.implicitWidth + (text.length > 0 ? 36 : 0))
    font.pixelSize: large ? 16 : 14
    font.weight: Font.DemiBold

    readonly property color fill: {
        switch (variant) {
        case "primary": return dimmed ? Theme.mutedBackground : Theme.accentFill
        case "destructive": return dimmed ? Theme.mutedBackground : Theme.destructiveFill
        case "tonal": return Theme.alpha(Theme.accent, Theme.dark ? 0.18 : 0.10)
        default: return "transparent"
        }
    }
    readonly property color ink: {
        // Not ready yet but still readable: muted text on a muted surface, not a faded button.
        if (dimmed)
            return Theme.muted
        switch (variant) {
        case "primary": return Theme.accentForeground
        case "destructive": return Theme.destructiveForeground
        case "tonal": return Theme.accentText
        case "ghost": return Theme.muted
        case "ghostDestructive": return Theme.destructive
        default: return Theme.foreground
        }
    }

    contentItem: ButtonLabel {
        id: label
        iconName: control.iconName
        text: control.text
        color: control.ink
        font: control.font
    }

    background: Rectangle {
        radius: Theme.radius
        color: control.fill
        border.width: control.variant === "outline" ? 1 : 0
        border.color: Theme.border
        opacity: control.enabled ? 1 : 0.45

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.variant === "primary" || control.variant === "destructive" ? "white" : Theme.foreground
            opacity: control.down ? 0.14 : control.hovered ? 0.07 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.animationFast } }
        }
    }
}
