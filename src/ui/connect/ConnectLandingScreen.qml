import QtQuick
import QtQuick.Layouts
import Quorvel

/** The landing without a connection: the profiles to connect to, or the first setup. */
AppScaffold {
    id: landing
    objectName: "connect-landing"
    Component.onCompleted: Qt.callLater(ProfileActions.load)
    page: Component {
        Item {
            id: landingPage
            ProfilesModel {
                id: profiles
                context: TileContext.Landing
            }
            // The profiles arrive after the page: the first one takes the focus from "Set up
            // profile" (or from the page) when they do.
            readonly property int profileCount: profiles.count
            property bool profilesSeen: false
            onProfileCountChanged: {
                if (profileCount > 0 && !profilesSeen) {
                    profilesSeen = true
                    Qt.callLater(landingPage.focusFirstProfile)
                }
            }
            function focusFirstProfile() {
                // A control that the user reached stays; "Set up profile", the empty state's button
                // (hidden now, but it may still hold the focus) and the page itself give way.
                const focus = PageFocus.focusItem
                const control = focus !== null && (focus.visualFocus !== undefined || focus.focusReason !== undefined)
                if (control && focus.visible && focus.objectName !== "add-profile-button")
                    return
                const first = PageFocus.firstControl(card)
                if (first && (!Dialogs.host || Dialogs.host.depth === 0))
                    first.forceActiveFocus(PageFocus.keyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
            }
            EmptyState {
                anchors.fill: parent
                visible: profiles.count === 0
                onActivated: Shell.startProfileSetup()
            }
            Flickable {
                anchors.fill: parent
                visible: profiles.count > 0
                contentHeight: card.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Card {
                    id: card
                    width: parent.width
                    padding: 20
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            text: qsTr("Your profiles")
                            font.pixelSize: 18
                            font.weight: Font.Bold
                            color: Theme.foreground
                        }
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            Layout.fillWidth: true
                            Layout.bottomMargin: 6
                            text: qsTr("Choose a profile to connect. Each profile can contain multiple controllers.")
                            font.pixelSize: 13
                            lineHeight: 1.3
                            color: Theme.muted
                            wrapMode: Text.Wrap
                        }
                        Repeater {
                            model: profiles
                            delegate: ProfileTile {
                                required property string profileId
                                required property bool canConnect
                                required property bool canRemove
                                required profile
                                required selected
                                Layout.fillWidth: true
                                deletable: canRemove
                                enabled: canConnect || selected
                                listRows: card
                                onClicked: if (canConnect) ProfileActions.connectProfile(profileId)
                                onDeleteRequested: ProfileActions.removeProfile(profileId)
                            }
                        }
                        Text {
                            id: connectingText
                            objectName: "connecting-notice"
                            Accessible.role: Accessible.AlertMessage
                            Accessible.name: text
                            LiveRegion { target: connectingText; text: connectingText.text }
                            Layout.fillWidth: true
                            visible: Shell.connecting
                            text: qsTr("Connecting…")
                            color: Theme.muted
                            horizontalAlignment: Text.AlignHCenter
                        }
                        AppButton {
                            objectName: "add-profile-button"
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            large: true
                            iconName: "folderPlus"
                            text: qsTr("Set up profile")
                            enabled: !Shell.connecting
                            onClicked: Shell.startProfileSetup()
                        }
                        AppButton {
                            objectName: "add-controller-button"
                            Layout.fillWidth: true
                            visible: profiles.hasSelectedProfile
                            large: true
                            variant: "outline"
                            iconName: "plus"
                            text: qsTr("Add controller to “%1”").arg(profiles.selectedProfileName)
                            enabled: !Shell.connecting
                            onClicked: Shell.showAddController()
                        }
                    }
                }
            }
        }
    }
}
