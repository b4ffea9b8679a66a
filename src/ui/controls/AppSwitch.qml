import QtQuick
import QtQuick.Templates as T

/** An on/off switch with its label on the left. */
T.Switch {
    id: control
    implicitHeight: Math.max(32, label.implicitHeight)
    // Without a label only the track: a switch beside a card's title leaves that title its room.
    implicitWidth: control.text.length > 0 ? label.implicitWidth + 60 : 44
    hoverEnabled: true
    font.pixelSize: Theme.textBody
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    Accessible.name: text
    Accessible.onPressAction: control.activate()
    Accessible.onToggleAction: control.activate()
    // Space flips it; Enter is left to the page around it (a wizard's Enter goes on), as a desktop
    // dialog leaves Enter on a check box to its default button.

    /** What a tap does: flips the state and reports it. */
    function activate() {
        if (!enabled)
            return
        toggle()
        toggled()
        clicked()
    }

    indicator: Rectangle {
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 26
        radius: 13
        color: control.checked ? Theme.accent : Theme.mutedBackground
        border.width: control.checked ? 0 : 1
        border.color: Theme.border
        opacity: control.enabled ? 1 : 0.5
        Behavior on color { ColorAnimation { duration: Theme.animationFast } }
        Rectangle {
            width: 20
            height: 20
            radius: 10
            y: 3
            x: control.checked ? parent.width - width - 3 : 3
            color: "white"
            border.width: control.checked ? 0 : 1
            border.color: Theme.border
            Behavior on x { NumberAnimation { duration: Theme.animationFast; easing.type: Easing.OutCubic } }
        }
    }
    FocusRing { control: control; controlRadius: Theme.radiusSmall }

    contentItem: Text {
        id: label
        text: control.text
        font: control.font
        color: Theme.foreground
        verticalAlignment: Text.AlignVCenter
        rightPadding: 56
        wrapMode: Text.Wrap
    }
}
