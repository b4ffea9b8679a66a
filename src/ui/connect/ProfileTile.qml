import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * A profile as a framed row: name and controller summary, with optional rename, share and delete
 * buttons; the frame is the tap target. The buttons lie above the frame, not inside it, so a
 * screen reader meets the profile and each of its actions as controls side by side.
 */
Item {
    id: tile
    property var profile: ({})
    property bool selected: false
    property bool deletable: false
    /** What the remove button says (its tip and accessible name). */
    property string removeTip: qsTr("Remove profile")
    property bool renamable: false
    property bool shareable: false
    /** A phone-width tile: smaller actions, so the name keeps its room. */
    readonly property bool narrow: width < 340
    /** What pressing the tile does, for a screen reader ("Connect"); empty when it does nothing. */
    property string hint
    property alias hoverEnabled: frame.hoverEnabled
    /** The list this tile is a row of, for Up and Down (see Pressable). */
    property alias listRows: frame.listRows
    property alias listColumn: frame.listColumn
    signal clicked()
    signal deleteRequested()
    signal renameRequested()
    signal shareRequested()

    implicitHeight: 64
    implicitWidth: 320

    readonly property int count: profile.controllers ? profile.controllers.length : 0
    readonly property string summary: {
        Root.language
        if (count === 0)
            return qsTr("No controllers in this profile yet")
        const counted = count === 1 ? qsTr("1 controller") : qsTr("%1 controllers").arg(count)
        const active = count === 1 ? profile.activeHost : profile.activeName
        return counted + " · " + (active || "")
    }

    Pressable {
        id: frame
        objectName: "profile-" + (tile.profile.id || "")
        readonly property string summary: tile.summary
        anchors.fill: parent
        // The focus ring sits outside the tile; the selected tile is tinted and ticked instead.
        ringMargin: 3
        hoverEnabled: true
        text: tile.profile.name || ""
        Accessible.name: text
        Accessible.description: tile.hint
        onClicked: tile.clicked()

        background: Rectangle {
            radius: Theme.radius
            color: tile.selected ? Theme.mix(Theme.card, Theme.accent, Theme.dark ? 0.22 : 0.11)
                 : frame.hovered ? Theme.mix(Theme.card, Theme.foreground, 0.03) : Theme.card
            border.width: 1
            border.color: tile.selected ? Theme.alpha(Theme.accent, 0.35) : Theme.border
        }
        contentItem: RowLayout {
            spacing: 12
            Rectangle {
                Layout.leftMargin: tile.narrow ? 8 : 12
                Layout.preferredWidth: tile.narrow ? 34 : 40
                Layout.preferredHeight: tile.narrow ? 34 : 40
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
                    // A profile's name is the user's: a long one may end in an ellipsis.
                    property bool mayElide: true
                }
                Text {
                    Layout.fillWidth: true
                    text: tile.summary
                    font.pixelSize: 12
                    color: Theme.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    property bool mayElide: true
                }
            }
            // Room for the actions that lie above the frame.
            Item { Layout.preferredWidth: actions.width; Layout.preferredHeight: 1 }
        }
    }

    RowLayout {
        id: actions
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        IconButton {
            objectName: "rename-profile-" + (tile.profile.id || "")
            visible: tile.renamable
            iconName: "edit"
            boxSize: tile.narrow ? 32 : 38
            iconSize: 18
            tip: qsTr("Rename profile")
            Accessible.name: qsTr("Rename profile %1").arg(tile.profile.name || "")
            onClicked: tile.renameRequested()
        }
        IconButton {
            objectName: "share-profile-" + (tile.profile.id || "")
            visible: tile.shareable
            iconName: "qr"
            boxSize: tile.narrow ? 32 : 38
            iconSize: 18
            tip: qsTr("Share profile")
            Accessible.name: qsTr("Share profile %1").arg(tile.profile.name || "")
            onClicked: tile.shareRequested()
        }
        Icon {
            visible: tile.selected
            Layout.leftMargin: tile.narrow ? 2 : 6
            Layout.rightMargin: tile.deletable ? (tile.narrow ? 2 : 6) : 14
            name: "check"
            size: 18
            color: Theme.accent
        }
        IconButton {
            objectName: "delete-profile-" + (tile.profile.id || "")
            visible: tile.deletable
            Layout.rightMargin: tile.narrow ? 4 : 6
            iconName: "trash"
            boxSize: tile.narrow ? 32 : 38
            iconSize: 18
            destructive: true
            iconColor: Theme.destructive
            tip: tile.removeTip
            Accessible.name: tile.removeTip + ": " + (tile.profile.name || "")
            onClicked: tile.deleteRequested()
        }
    }
}
