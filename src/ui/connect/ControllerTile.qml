import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * A saved controller as a framed row: router symbol with its reachability dot, name and address
 * (the tap target), a check mark when selected and an optional delete button.
 */
Rectangle {
    id: tile
    /** { id, name, host } */
    property var controller: ({})
    property bool selected: false
    property bool tappable: true
    property bool deletable: false
    /** The list of rows this tile is one of (Up and Down move between them). */
    property Item listRows: null
    signal tapped()
    signal deleteRequested()

    implicitHeight: 60
    radius: Theme.radius
    // Selected: tinted and ticked; the focus ring is drawn by the tap area, never as this border.
    color: selected ? Theme.mix(Theme.card, Theme.accent, Theme.dark ? 0.22 : 0.11)
         : tapArea.hovered && tile.tappable ? Theme.mix(Theme.card, Theme.foreground, 0.03) : Theme.card
    border.width: 1
    border.color: selected ? Theme.alpha(Theme.accent, 0.35) : Theme.border

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 6
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 10
            color: Theme.alpha(Theme.accent, Theme.dark ? 0.2 : 0.1)
            Icon { anchors.centerIn: parent; name: "router"; size: 18; color: Theme.accent }
            // The dot sits on a small disc of the card colour at the lower right corner.
            Rectangle {
                x: parent.width - width / 2 - 3
                y: parent.height - height / 2 - 3
                width: 15
                height: 15
                radius: 7.5
                color: Theme.card
                ReachabilityDot {
                    objectName: "reachability-" + (tile.controller.id || "")
                    anchors.centerIn: parent
                    controllerId: tile.controller.id || ""
                    size: 9
                }
            }
        }
        Pressable {
            id: tapArea
            objectName: "profile-" + (tile.controller.id || "")
            Layout.fillWidth: true
            Layout.fillHeight: true
            enabled: tile.tappable
            listRows: tile.listRows
            listColumn: "controller"
            ringMargin: 0
            Accessible.name: (tile.controller.name || "") + ", " + (tile.controller.host || "")
            onClicked: tile.tapped()
            contentItem: ColumnLayout {
                spacing: 2
                Item { Layout.fillHeight: true }
                Text {
                    Layout.fillWidth: true
                    text: tile.controller.name || ""
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Theme.foreground
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    Layout.fillWidth: true
                    text: tile.controller.host || ""
                    font.pixelSize: 12
                    color: Theme.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Item { Layout.fillHeight: true }
            }
        }
        Icon {
            visible: tile.selected
            Layout.rightMargin: tile.deletable ? 0 : 8
            name: "check"
            size: 18
            color: Theme.accent
        }
        IconButton {
            objectName: "delete-controller-" + (tile.controller.id || "")
            visible: tile.deletable
            iconName: "trash"
            destructive: true
            iconColor: Theme.destructive
            tip: qsTr("Remove controller")
            onClicked: tile.deleteRequested()
        }
    }
}
