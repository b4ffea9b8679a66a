import QtQuick
import QtQuick.Layouts
import Quorvel
import QuorvelServices

/**
 * Profiles and their controllers: tapping a profile connects to it (the selected one reconnects),
 * tapping one of the selected profile's controllers switches to it.
 */
EditorScaffold {
    id: sheet
    objectName: "console-switcher-sheet"
    title: qsTr("Profiles and controllers")
    scrolls: true

    ColumnLayout {
        width: parent.width
        spacing: 10
        Text {
            visible: Bridge.profiles.length === 0
            text: qsTr("No profiles yet.")
            color: Theme.muted
            font.pixelSize: 14
        }
        Repeater {
            model: Bridge.profiles
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                readonly property bool isSelected: modelData.id === Bridge.selectedProfileId
                Layout.fillWidth: true
                spacing: 8
                ProfileTile {
                    Layout.fillWidth: true
                    profile: entry.modelData
                    selected: entry.isSelected
                    enabled: !Bridge.connecting
                    onClicked: {
                        sheet.close(undefined)
                        Bridge.connectProfile(entry.modelData.id)
                    }
                }
                ColumnLayout {
                    visible: entry.isSelected
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    spacing: 8
                    Repeater {
                        model: entry.isSelected ? entry.modelData.controllers : []
                        delegate: ControllerTile {
                            required property var modelData
                            readonly property bool active: modelData.id === Bridge.activeController.id
                            Layout.fillWidth: true
                            controller: modelData
                            selected: active
                            tappable: !Bridge.connecting && !active
                            onTapped: {
                                sheet.close(undefined)
                                Bridge.connectController(modelData.id)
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
                        enabled: !Bridge.connecting
                        onClicked: {
                            sheet.close(undefined)
                            Bridge.closeSettings()
                            Bridge.showAddController()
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
                Bridge.startProfileSetup()
            }
        }
    }
}
