pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Quorvel

/** The hidden networks of this controller, each with a way to show it again. Stays open when emptied. */
EditorScaffold {
    id: sheet
    objectName: "hidden-wifi-sheet"
    title: qsTr("Hidden WiFi networks")
    description: qsTr("These networks are hidden and their credentials are excluded when sharing profiles. You can show them again here.")

    HiddenWifiListModel { id: hidden }

    ListView {
        id: list
        objectName: "hidden-wifi-list"
        width: parent.width
        height: 240
        clip: true
        spacing: 4
        boundsBehavior: Flickable.StopAtBounds
        model: hidden
        T.ScrollBar.vertical: AppScrollBar { policy: list.contentHeight > list.height ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff }
        delegate: Rectangle {
            id: line
            required property string ssid
            width: ListView.view.width
            height: 52
            radius: Theme.radius
            color: Theme.card
            border.width: 1
            border.color: Theme.border
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 6
                spacing: 8
                Icon { name: "wifi"; size: 18; color: Theme.muted }
                Text {
                    Layout.fillWidth: true
                    text: line.ssid
                    font.pixelSize: 15
                    color: Theme.foreground
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                AppButton {
                    objectName: "wifi-restore-" + line.ssid
                    variant: "ghost"
                    implicitHeight: 36
                    text: qsTr("Show again")
                    listRows: list
                    onClicked: hidden.restore(line.ssid)
                }
            }
        }
    }
}
