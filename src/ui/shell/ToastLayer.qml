pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

/**
 * The layer on which toasts appear, newest at the bottom; each stays four seconds, or as long as
 * it was given. A toast with an action (for example "Undo") shows it as a button on its right.
 */
Item {
    id: layer
    property var _actions: ({})
    property int _nextAction: 1

    function show(key: string, title: string, text: string, destructive: bool) {
        showWithAction(key, title, text, destructive, "", null, 4000)
    }

    /** `action` runs once when its button is tapped; the toast closes then. */
    function showWithAction(key: string, title: string, text: string, destructive: bool,
                            actionLabel: string, action: var, duration: int) {
        const id = _nextAction++
        if (typeof action === "function")
            _actions[id] = action
        toastModel.append({ toastKey: key, toastTitle: title, toastText: text, toastDestructive: destructive,
                            toastActionLabel: actionLabel, toastActionId: id, toastDuration: duration })
    }

    function _close(index: int, actionId: int) {
        delete _actions[actionId]
        toastModel.remove(index)
    }

    function _act(index: int, actionId: int) {
        const action = _actions[actionId]
        _close(index, actionId)
        if (action)
            action()
    }

    ListModel { id: toastModel }

    Column {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 28
        spacing: 8

        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.animation }
            NumberAnimation { property: "y"; from: layer.height; duration: Theme.animation; easing.type: Easing.OutCubic }
        }
        move: Transition { NumberAnimation { property: "y"; duration: Theme.animation; easing.type: Easing.OutCubic } }

        Repeater {
            model: toastModel
            delegate: Rectangle {
                id: toast
                required property int index
                required property string toastKey
                required property string toastTitle
                required property string toastText
                required property bool toastDestructive
                required property string toastActionLabel
                required property int toastActionId
                required property int toastDuration
                objectName: toastKey
                width: Math.min(layer.width - 32, 420)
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
                    anchors.fill: parent
                    onClicked: layer._close(toast.index, toast.toastActionId)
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
                    onClicked: layer._act(toast.index, toast.toastActionId)
                }
                Timer {
                    interval: toast.toastDuration > 0 ? toast.toastDuration : 4000
                    running: true
                    onTriggered: layer._close(toast.index, toast.toastActionId)
                }
            }
        }
    }
}
