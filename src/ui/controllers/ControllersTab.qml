pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * The Profiles tab: the connected controller with the way out, then every profile with what can
 * be done to it here, the selected profile's controllers below it, and the ways to add more.
 */
Flickable {
    id: tab
    objectName: "controllers-tab"
    contentHeight: column.implicitHeight + 13
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ProfilesModel { id: profiles; context: TileContext.Tab }
    ProfileControllersModel { id: controllers; context: TileContext.Tab }

    function renameSelected() {
        if (!profiles.hasSelectedProfile || Dialogs.host === null || Dialogs.host.depth > 0)
            return
        Dialogs.showPage("RenameProfileDialog",
                         { profileId: profiles.selectedProfileId, name: profiles.selectedProfileName }, null)
    }

    Shortcut {
        sequence: "F2"
        enabled: tab.visible
        onActivated: tab.renameSelected()
    }

    ColumnLayout {
        id: column
        // Room inside the clipped page for the focus rings outside the tiles and buttons.
        x: 5
        y: 5
        width: tab.width - 10
        spacing: 12

        Card {
            objectName: "connected-card"
            Layout.fillWidth: true
            padding: 20
            ColumnLayout {
                width: parent.width
                spacing: 14
                // What the reachability dot says, in words: a controller that stopped answering is not "Connected".
                ControllerReachability {
                    id: connectedWatch
                    controllerId: profiles.activeControllerId
                }
                Text {
                    objectName: "connected-status"
                    text: connectedWatch.statusName === "unreachable" && profiles.activeControllerId.length > 0
                          ? qsTr("Not reachable") : qsTr("Connected")
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: connectedWatch.statusName === "unreachable" && profiles.activeControllerId.length > 0
                           ? Theme.destructive : Theme.muted
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        Layout.alignment: Qt.AlignTop
                        radius: 12
                        color: Theme.alpha(Theme.accent, Theme.dark ? 0.2 : 0.1)
                        Icon {
                            objectName: "connected-icon"
                            anchors.centerIn: parent
                            name: profiles.proxy ? "shield" : "router"
                            size: 24
                            color: Theme.accent
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        // The name as wide as it is (elided when the card is narrow), the dot after it.
                        Row {
                            id: nameRow
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                                objectName: "connected-name"
                                width: Math.min(implicitWidth, nameRow.width - (reachability.visible ? 20 : 0))
                                anchors.verticalCenter: parent.verticalCenter
                                text: profiles.connectedName
                                font.pixelSize: 17
                                font.weight: Font.Bold
                                color: Theme.foreground
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Item {
                                id: reachability
                                visible: profiles.activeControllerId.length > 0
                                width: 12
                                height: 12
                                anchors.verticalCenter: parent.verticalCenter
                                ReachabilityDot {
                                    objectName: "connected-reachability"
                                    anchors.centerIn: parent
                                    controllerId: profiles.activeControllerId
                                    size: 9
                                }
                            }
                        }
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            objectName: "connected-host"
                            Layout.fillWidth: true
                            text: profiles.connectedHost
                            font.pixelSize: 12
                            color: Theme.muted
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        // A controller without the Integration API: its kind instead of any proxy line.
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            objectName: "connected-kind"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: (Root.language, profiles.connectedKind)
                            font.pixelSize: 12
                            color: Theme.muted
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            objectName: "proxy-summary"
                            Layout.fillWidth: true
                            visible: profiles.proxy
                            text: qsTr("%1 · token “%2”").arg(profiles.proxySummary).arg(profiles.proxyToken)
                            font.pixelSize: 12
                            color: Theme.muted
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
                AppButton {
                    objectName: "disconnect-button"
                    Layout.fillWidth: true
                    variant: "outline"
                    iconName: "logout"
                    text: qsTr("Disconnect")
                    onClicked: ProfileActions.disconnect()
                }
            }
        }

        SectionLabel {
            Layout.fillWidth: true
            Layout.topMargin: 10
            text: qsTr("Profiles and controllers")
        }

        Repeater {
            model: profiles
            delegate: ColumnLayout {
                id: entry
                required property string profileId
                required property string name
                required property var profile
                required property bool selected
                required property int controllerCount
                required property bool canConnect
                required property bool canRemove
                required property bool canShare
                required property bool canRename
                Layout.fillWidth: true
                spacing: 8

                ProfileTile {
                    Layout.fillWidth: true
                    profile: entry.profile
                    selected: entry.selected
                    deletable: entry.canRemove
                    removeTip: entry.selected ? qsTr("Disconnect and remove") : qsTr("Remove profile")
                    renamable: entry.canRename
                    shareable: entry.canShare
                    hoverEnabled: entry.canConnect
                    listRows: column
                    listColumn: "profile"
                    hint: entry.canConnect ? qsTr("Connect") : ""
                    onClicked: if (entry.canConnect) ProfileActions.connectProfile(entry.profileId)
                    onDeleteRequested: ProfileActions.removeProfile(entry.profileId)
                    onRenameRequested: Dialogs.showPage("RenameProfileDialog",
                                                        { profileId: entry.profileId, name: entry.name }, null)
                    onShareRequested: Dialogs.showProfileShareSheet(entry.profileId)
                }

                ColumnLayout {
                    visible: entry.selected
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    spacing: 8
                    Text {
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        objectName: "no-controllers-note"
                        visible: entry.selected && entry.controllerCount === 0
                        Layout.fillWidth: true
                        text: qsTr("No controllers in this profile yet")
                        font.pixelSize: 13
                        color: Theme.muted
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: entry.selected ? controllers : null
                        delegate: ControllerTile {
                            required property string controllerId
                            required controller
                            required property bool active
                            required property bool canConnect
                            required property bool canRemove
                            Layout.fillWidth: true
                            selected: active
                            tappable: canConnect
                            deletable: canRemove
                            listRows: column
                            onTapped: ProfileActions.connectController(controllerId)
                            onDeleteRequested: ProfileActions.removeController(entry.profileId, controllerId)
                        }
                    }
                    AppButton {
                        objectName: "add-controller-button"
                        Layout.fillWidth: true
                        variant: "ghost"
                        iconName: "plus"
                        text: qsTr("Add controller")
                        onClicked: Shell.showAddController()
                    }
                }
            }
        }

        AppButton {
            objectName: "add-profile-button"
            Layout.fillWidth: true
            Layout.topMargin: 8
            large: true
            iconName: "folderPlus"
            text: qsTr("Set up profile")
            onClicked: Shell.startProfileSetup()
        }
        AppButton {
            objectName: "import-controller-button"
            Layout.fillWidth: true
            large: true
            variant: "outline"
            iconName: "scan"
            text: qsTr("Import profile")
            onClicked: Dialogs.showPasteProfile("")
        }
    }
}
