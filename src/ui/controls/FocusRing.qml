import QtQuick

/**
 * The keyboard focus ring of a control: a 2-pixel line in the theme's focus colour, `margin`
 * pixels outside the control (negative: inside, for rows in clipped lists). Shown only while the
 * control has focus from the keyboard.
 */
Rectangle {
    id: ring
    property Item control: parent
    property real margin: 3
    property real controlRadius: Theme.radius
    property bool onDark: false
    property bool shown: control ? control.visualFocus === true : false

    anchors.fill: parent
    anchors.margins: -margin
    radius: Math.max(0, controlRadius + margin)
    color: "transparent"
    border.width: 2
    border.color: onDark ? Theme.focusRingOnDark : Theme.focusRing
    visible: shown
    z: 100
    Accessible.ignored: true
}
