import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * A profile as a framed row: name and controller summary, with optional rename, share and delete
 * buttons; the row is the tap target.
 */
Pressable {
    id: tile
    property var profile: ({})
    property bool selected: false
    property bool deletable: false
    /** What the remove button says (its tip and accessible name). */
    property string removeTip: qsTr("Remove profile")
    property bool renamable: false
    property bool shareable: false
    signal deleteRequested()
    signal renameRequested()
    signal shareRequested()

    objectName: "profile-" + (profile.id || "")
    implicitHeight: 64
    // The focus ring sits outside the tile; the selected tile is tinted and ticked instead.
    ringMargin: 3
    hoverEnabled: true
    Accessible.name: profile.name || ""

    readonly property int count: profile.controllers ? profile.controllers.length : 0
    readonly property string summary: {
        Root.language
        if (count === 0)
            return qsTr("No controllers in this profile yet")
        const counted = count === 1 ? qsTr("1 controller") : qsTr("%1 controllers").arg(count)
        const active = count === 1 ? profile.activeHost : profile.activeName
        return counted + " · " + (active || "")
    }

    background: Rectangle {
        radius: Theme.radius
        color: tile.selected ? Theme.mix(Theme.card, Theme.accent, Theme.dark ? 0.22 : 0.11)
             : tile.hovered ? Theme.mix(Theme.card, Theme.foreground, 0.03) : Theme.card
        border.width: 1
        border.color: tile.selected ? Theme.alpha(Theme.accent, 0.35) : Theme.border
    }
    contentItem: RowLayout {
        spacing: 12
        Rectangle {
            Layout.leftMargin: 12
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 10
            color: Theme.alpha(Theme.accent, Theme.dark ? 0.2 : 0.1)
            Icon { anchors.centerIn: parent; name: "folders"; size: 20; color: Theme.accent }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: tile.profile.name || ""
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Theme.foreground
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                text: tile.summary
                font.pixelSize: 12
                color: Theme.muted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        IconButton {
            objectName: "rename-profile-" + (tile.profile.id || "")
            visible: tile.renamable
            iconName: "edit"
            tip: qsTr("Rename profile")
            onClicked: tile.renameRequested()
        }
        IconButton {
            objectName: "share-profile-" + (tile.profile.id || "")
            visible: tile.shareable
            iconName: "qr"
            tip: qsTr("Share profile")
            onClicked: tile.shareRequested()
        }
        Icon {
            visible: tile.selected
            Layout.rightMargin: tile.deletable ? 0 : 14
            name: "check"
            size: 18
            color: Theme.accent
        }
        IconButton {
            objectName: "delete-profile-" + (tile.profile.id || "")
            visible: tile.deletable
            Layout.rightMargin: 6
            iconName: "trash"
            destructive: true
            iconColor: Theme.destructive
            tip: tile.removeTip
            onClicked: tile.deleteRequested()
        }
    }
}
