import QtQuick

/** A square button with an icon only; `tip` is its tooltip and accessible name. */
Pressable {
    id: control
    property string iconName
    property string tip
    /** "ghost", "tonal" or "onDark" (the desktop rail). */
    property string variant: "ghost"
    property real iconSize: 20
    property real boxSize: 44
    property color iconColor: variant === "onDark" ? "white" : variant === "tonal" ? Theme.accent : Theme.foreground

    implicitWidth: boxSize
    implicitHeight: boxSize
    ringOnDark: variant === "onDark"
    ringRadius: variant === "onDark" ? 10 : Theme.radius
    Accessible.name: tip
    // The tip shows on keyboard focus too: an icon alone does not say what Enter will do.
    AppToolTip {
        text: control.tip
        shown: control.hovered || control.visualFocus
    }

    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            color: control.iconColor
        }
    }
    background: Rectangle {
        radius: control.variant === "onDark" ? 10 : Theme.radius
        opacity: control.enabled ? 1 : 0.45
        color: control.variant === "tonal" ? Theme.alpha(Theme.accent, Theme.dark ? 0.18 : 0.10)
             : control.variant === "onDark" ? Qt.rgba(1, 1, 1, control.hovered ? 0.10 : 0)
             : Theme.alpha(Theme.foreground, control.down ? 0.10 : control.hovered ? 0.06 : 0)
    }
}
