import QtQuick
import QtQuick.Templates as T
import Quorvel

/** A tick box with its label on the right, the whole row tappable. */
T.CheckBox {
    id: control
    implicitHeight: Math.max(40, label.implicitHeight + 8)
    implicitWidth: label.implicitWidth + 34
    hoverEnabled: true
    font.pixelSize: Theme.textBody
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    Accessible.name: text
    Accessible.onPressAction: control.activate()
    Accessible.onToggleAction: control.activate()
    // Space ticks it; Enter is left to the wizard, whose Enter goes on to the next step.

    /** What a tap does: flips the state and reports it. */
    function activate() {
        if (!enabled)
            return
        toggle()
        toggled()
        clicked()
    }

    indicator: Rectangle {
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: 6
        color: control.checked ? Theme.accent : Theme.card
        border.width: 1
        border.color: control.checked ? Theme.accent : Theme.border
        opacity: control.enabled ? 1 : 0.5
        Icon {
            anchors.centerIn: parent
            name: "check"
            size: 16
            strokeWidth: 3
            color: Theme.accentForeground
            visible: control.checked
        }
    }
    FocusRing { control: control; controlRadius: Theme.radiusSmall; margin: 1 }

    contentItem: Text {
        id: label
        leftPadding: 34
        text: control.text
        font: control.font
        color: Theme.foreground
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: Theme.radiusSmall
        color: control.hovered ? Theme.alpha(Theme.foreground, 0.04) : "transparent"
    }
}
