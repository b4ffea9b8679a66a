pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * Profiles and their controllers: tapping a profile connects to it (the selected one reconnects),
 * tapping one of the selected profile's controllers switches to it; every profile can be shared.
 */
EditorScaffold {
    id: sheet
    objectName: "console-switcher-sheet"
    title: qsTr("Profiles and controllers")
    scrolls: true

    ProfilesModel { id: profiles; context: TileContext.Switcher }
    ProfileControllersModel { id: controllers; context: TileContext.Switcher }

    ColumnLayout {
        id: rows
        width: parent.width
        spacing: 10
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            visible: profiles.count === 0
            text: qsTr("No profiles yet.")
            color: Theme.muted
            font.pixelSize: 14
        }
        Repeater {
            model: profiles
            delegate: ColumnLayout {
                id: entry
                required property string profileId
                required property var profile
                required property bool selected
                required property bool canConnect
                required property bool canShare
                Layout.fillWidth: true
                spacing: 8
                ProfileTile {
                    Layout.fillWidth: true
                    profile: entry.profile
                    selected: entry.selected
                    shareable: entry.canShare
                    hoverEnabled: entry.canConnect
                    listRows: rows
                    listColumn: "profile"
                    hint: entry.canConnect ? qsTr("Connect") : ""
                    onClicked: {
                        if (!entry.canConnect)
                            return
                        sheet.close(undefined)
                        ProfileActions.connectProfile(entry.profileId)
                    }
                    onShareRequested: Dialogs.showProfileShareSheet(entry.profileId)
                }
                ColumnLayout {
                    visible: entry.selected
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    spacing: 8
                    Repeater {
                        model: entry.selected ? controllers : null
                        delegate: ControllerTile {
                            required property string controllerId
                            required controller
                            required property bool active
                            required property bool canConnect
                            Layout.fillWidth: true
                            selected: active
                            tappable: canConnect
                            listRows: rows
                            onTapped: {
                                sheet.close(undefined)
                                ProfileActions.connectController(controllerId)
                            }
                        }
                    }
                    AppButton {
                        objectName: "switcher-add-controller"
                        Layout.fillWidth: true
                        large: true
                        variant: "ghost"
                        iconName: "plus"
                        text: qsTr("Add controller")
                        enabled: !profiles.connecting
                        onClicked: {
                            sheet.close(undefined)
                            Shell.closeSettings()
                            Shell.showAddController()
                        }
                    }
                }
            }
        }
        AppButton {
            objectName: "switcher-add-profile"
            Layout.fillWidth: true
            Layout.topMargin: 6
            large: true
            variant: "outline"
            iconName: "folderPlus"
            text: qsTr("Set up profile")
            onClicked: {
                sheet.close(undefined)
                Shell.startProfileSetup()
            }
        }
        AppButton {
            objectName: "switcher-import-controller"
            Layout.fillWidth: true
            large: true
            variant: "outline"
            iconName: "scan"
            text: qsTr("Import profile")
            onClicked: {
                sheet.close(undefined)
                Dialogs.showPasteProfile("")
            }
        }
    }
}
