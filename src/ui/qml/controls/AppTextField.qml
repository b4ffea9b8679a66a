import QtQuick
import QtQuick.Templates as T

/** A single-line text input with the application's frame. */
T.TextField {
    id: control
    property bool invalid: false
    implicitHeight: Theme.controlHeight
    implicitWidth: 240
    leftPadding: 14
    rightPadding: 14
    font.pixelSize: 15
    color: Theme.foreground
    placeholderTextColor: Theme.alpha(Theme.muted, 0.8)
    selectionColor: Theme.alpha(Theme.accent, 0.35)
    selectedTextColor: Theme.foreground
    verticalAlignment: TextInput.AlignVCenter
    Accessible.name: placeholderText

    Text {
        x: control.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        text: control.placeholderText
        color: control.placeholderTextColor
        font: control.font
        visible: control.text.length === 0 && !control.preeditText
        elide: Text.ElideRight
        width: control.width - control.leftPadding - control.rightPadding
    }

    background: Rectangle {
        radius: Theme.radius
        color: Theme.card
        border.width: control.activeFocus ? 2 : 1
        border.color: control.invalid ? Theme.destructive : control.activeFocus ? Theme.accent : Theme.border
        Behavior on border.color { ColorAnimation { duration: Theme.animationFast } }
    }
}
