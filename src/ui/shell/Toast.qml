pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

/**
 * One toast of the toast layer: its title and text, and the action's button on its right. Read
 * when the first toast shows, so the window's first frame does not wait for the button's controls.
 */
Rectangle {
    id: toast
    /** The layer that shows the toast and acts on it. */
    readonly property ToastLayer host: Dialogs.toasts
    required property int index
    required property string toastKey
    required property string toastTitle
    required property string toastText
    required property bool toastDestructive
    required property string toastActionLabel
    required property int toastActionId
    required property int toastDuration
    objectName: toastKey
    readonly property alias actionButton: actionButton
    readonly property bool focusInside: actionButton.activeFocus
    width: Math.min(toast.host.width - 32, 420)
    height: Math.max(content.implicitHeight, actionButton.visible ? actionButton.implicitHeight : 0) + 28
    radius: Theme.radius
    color: toastDestructive ? Theme.destructiveSurface : Theme.card
    border.width: 1
    border.color: toastDestructive ? Theme.alpha(Theme.destructive, 0.45) : Theme.border
    Accessible.role: Accessible.AlertMessage
    Accessible.name: toastText.length > 0 ? toastTitle + ". " + toastText : toastTitle
    LiveRegion { target: toast; text: toast.Accessible.name }

    // Soft shadow.
    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: -6
        radius: parent.radius
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.35 : 0.10)
    }

    Row {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12
        Icon {
            name: toast.toastDestructive ? "alert" : "check"
            size: 20
            color: toast.toastDestructive ? Theme.destructive : Theme.accent
        }
        Column {
            width: parent.width - 32 - (actionButton.visible ? actionButton.width + 12 : 0)
            spacing: 2
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                text: toast.toastTitle
                color: toast.toastDestructive ? Theme.destructive : Theme.foreground
                font.pixelSize: 14
                font.weight: Font.DemiBold
                width: parent.width
                wrapMode: Text.Wrap
            }
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                text: toast.toastText
                color: Theme.dark ? "#CBD5E1" : "#475569"
                font.pixelSize: 13
                lineHeight: 1.3
                width: parent.width
                wrapMode: Text.Wrap
                visible: text.length > 0
            }
        }
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: toast.host._close(toast.index, toast.toastActionId)
        Accessible.ignored: true
    }
    AppButton {
        id: actionButton
        objectName: toast.toastKey + "-action"
        visible: toast.toastActionLabel.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        variant: "tonal"
        text: toast.toastActionLabel
        onClicked: toast.host._act(toast.index, toast.toastActionId)
        Keys.onEscapePressed: toast.host._restoreFocus()
    }
    // A toast with an action waits while the pointer rests on it or its button has the
    // focus, and starts over when they leave; a plain notice goes on time.
    Timer {
        interval: toast.toastDuration > 0 ? toast.toastDuration : 4000
        running: !actionButton.visible
                 || (!pointer.containsMouse && !actionButton.hovered && !toast.focusInside)
        onTriggered: toast.host._close(toast.index, toast.toastActionId)
    }
}
