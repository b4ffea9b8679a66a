import QtQuick
import QtQuick.Layouts
import Quorvel
import QuorvelServices

/** Profiles and their controllers; choosing one connects to it. */
EditorScaffold {
    id: sheet
    objectName: "console-switcher"
    title: qsTr("Profiles and controllers")
    scrolls: true
    actions: [{ text: qsTr("Set up profile"), variant: "tonal", key: "console-switcher-add", icon: "plus",
                onTriggered: () => { sheet.finished(undefined); Bridge.startProfileSetup() } }]

    Column {
        width: parent.width
        spacing: 16
        Text {
            visible: Bridge.profiles.length === 0
            text: qsTr("No profiles yet.")
            color: Theme.muted
            font.pixelSize: 14
        }
        Repeater {
            model: Bridge.profiles
            delegate: Card {
                id: profileCard
                required property var modelData
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 8
                    RowLayout {
                        width: parent.width
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            radius: 10
                            color: profileCard.modelData.selected ? Theme.accent : Theme.mutedBackground
                            Text {
                                anchors.centerIn: parent
                                text: profileCard.modelData.initial
                                font.pixelSize: 16
                                font.weight: Font.Bold
                                color: profileCard.modelData.selected ? "white" : Theme.foreground
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: profileCard.modelData.name
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: Theme.foreground
                            elide: Text.ElideRight
                        }
                        AppButton {
                            objectName: "console-switcher-profile-" + profileCard.modelData.id
                            variant: "outline"
                            text: qsTr("Open")
                            enabled: !Bridge.connecting
                            onClicked: { sheet.finished(undefined); Bridge.connectProfile(profileCard.modelData.id) }
                        }
                    }
                    Repeater {
                        model: profileCard.modelData.controllers
                        delegate: RowLayout {
                            required property var modelData
                            width: parent.width
                            spacing: 10
                            Icon { name: "router"; size: 18; color: Theme.muted }
                            Text {
                                Layout.fillWidth: true
                                text: parent.modelData.name + "  ·  " + parent.modelData.host
                                color: Theme.foreground
                                font.pixelSize: 13
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }
}
