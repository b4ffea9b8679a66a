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
    placeholderTextColor: Theme.muted
    selectionColor: Theme.alpha(Theme.accent, 0.35)
    selectedTextColor: Theme.foreground
    verticalAlignment: TextInput.AlignVCenter
    activeFocusOnTab: true
    /** The field's label as a screen reader names it; the placeholder when there is none. */
    property string label
    Accessible.role: Accessible.EditableText
    Accessible.name: label.length > 0 ? label : placeholderText
    // Qt reports no name for a password field (so none can leak its text); its label goes into
    // the description, which screen readers read with it.
    Accessible.description: echoMode === TextInput.Password || echoMode === TextInput.PasswordEchoOnEdit
                            ? (label.length > 0 ? label : placeholderText) : ""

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
        border.color: control.invalid ? Theme.destructive : control.activeFocus ? Theme.focusRing : Theme.border
        Behavior on border.color { ColorAnimation { duration: Theme.animationFast } }
        // From the keyboard the field gets the same ring as every other control.
        FocusRing { control: control; shown: control.activeFocus && control.focusReason !== Qt.MouseFocusReason }
    }
}
