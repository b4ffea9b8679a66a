import QtQuick
import QtQuick.Templates as T

/**
 * The base of every button-like control: it takes focus with Tab, Enter and Space press it, a
 * screen reader's press (and toggle) action runs the same click, and the theme's focus ring shows
 * while it has the keyboard focus. `ringMargin` puts the ring outside (positive) or inside.
 */
T.Button {
    id: control
    property real ringMargin: 3
    property real ringRadius: Theme.radius
    property bool ringOnDark: false

    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    hoverEnabled: true
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: text
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.onPressAction: control.activate()
    Accessible.onToggleAction: control.activate()
    // Enter presses a button; on a control that is ticked on and off (Space does that) it is left
    // to the page around it, as a desktop dialog leaves it to its default button.
    Keys.onReturnPressed: (event) => { event.accepted = !control.checkable; if (!control.checkable) control.activate() }
    Keys.onEnterPressed: (event) => { event.accepted = !control.checkable; if (!control.checkable) control.activate() }

    /** What a tap does: toggles a checkable control, then reports the click. */
    function activate() {
        if (!enabled)
            return
        if (checkable) {
            toggle()
            toggled()
        }
        clicked()
    }

    FocusRing {
        control: control
        margin: control.ringMargin
        controlRadius: control.ringRadius
        onDark: control.ringOnDark
    }
}
