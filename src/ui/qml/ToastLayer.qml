pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvel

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
        anchors.bottomMargin: 24
        spacing: 8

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
                height: content.implicitHeight + 24
                radius: 12
                color: toastDestructive ? Root.destructiveColor : (Root.darkMode ? "#1E293B" : "#0F172A")
                Accessible.role: Accessible.AlertMessage
                Accessible.name: toastTitle

                Column {
                    id: content
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 2
                    Label { text: toast.toastTitle; color: "white"; font.weight: Font.DemiBold; width: parent.width; wrapMode: Text.Wrap }
                    Label { text: toast.toastText; color: "white"; opacity: 0.9; width: parent.width; wrapMode: Text.Wrap; visible: text.length > 0 }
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
