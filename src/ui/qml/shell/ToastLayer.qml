pragma ComponentBehavior: Bound
import QtQuick
import Quorvel
import QuorvelServices

/** The layer on which toasts appear, newest at the bottom; each stays four seconds. */
Item {
    id: layer

    function show(key: string, title: string, text: string, destructive: bool) {
        toastModel.append({ toastKey: key, toastTitle: title, toastText: text, toastDestructive: destructive })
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
                objectName: toastKey
                width: Math.min(layer.width - 32, 420)
                height: content.implicitHeight + 28
                radius: Theme.radius
                color: toastDestructive ? (Theme.dark ? "#3A1518" : "#FEF2F2") : Theme.card
                border.width: 1
                border.color: toastDestructive ? Theme.alpha(Theme.destructive, 0.45) : Theme.border
                Accessible.role: Accessible.AlertMessage
                Accessible.name: toastTitle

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
                        width: parent.width - 32
                        spacing: 2
                        Text {
                            text: toast.toastTitle
                            color: toast.toastDestructive ? Theme.destructive : Theme.foreground
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                        Text {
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
                    onClicked: toastModel.remove(toast.index)
                }
                Timer {
                    interval: 4000
                    running: true
                    onTriggered: toastModel.remove(toast.index)
                }
            }
        }
    }
}
