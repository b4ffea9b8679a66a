import QtQuick
import QtQuick.Layouts
import Quorvel

/** The header of the phone layout: logo, title, switcher and settings button. */
RowLayout {
    id: header
    objectName: "brand-header"
    spacing: 14

    BrandHeaderModel { id: headerModel }

    Item {
        Layout.preferredWidth: 56
        Layout.preferredHeight: 56
        Rectangle {
            anchors.fill: logo
            anchors.topMargin: 6
            anchors.bottomMargin: -6
            radius: logo.radius
            color: Theme.alpha(Theme.accent, 0.22)
        }
        AppLogo { id: logo; size: 56 }
        // On the logo's lower edge rather than beside the title: a phone's header has no room
        // for both beside the buttons.
        Rectangle {
            visible: headerModel.demo
            anchors.fill: demoBadge
            anchors.margins: -2
            radius: height / 2
            color: Theme.background
        }
        DemoBadge {
            id: demoBadge
            visible: headerModel.demo
            anchors.horizontalCenter: logo.horizontalCenter
            y: logo.height - height / 2 + 2
        }
    }
    // The buttons sit beside the title only: the switcher chip and the site drop-down below
    // take the whole width right of the logo (a phone's names need it).
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "brand-title"
                Accessible.name: text
                Layout.fillWidth: true
                text: (Root.language, headerModel.title)
                font.pixelSize: 19
                font.weight: Font.Bold
                color: Theme.foreground
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                // The selected profile's name: a long one may end in an ellipsis.
                property bool mayElide: true
            }
            IconButton {
                objectName: "profile-switch-button"
                visible: !Shell.settingsOpen
                iconName: "swap"
                tip: qsTr("Profiles and controllers")
                onClicked: Dialogs.showConsoleSwitcher()
            }
            IconButton {
                objectName: Shell.settingsOpen ? "settings-back" : "settings-button"
                iconName: Shell.settingsOpen ? "back" : "gear"
                tip: Shell.settingsOpen ? qsTr("Close") : qsTr("Settings")
                onClicked: Shell.settingsOpen ? Shell.closeSettings() : Shell.openSettings()
            }
        }
        ConsoleSwitcherChip {
            visible: Shell.screen === "home" && !Shell.settingsOpen
            Layout.fillWidth: true
        }
        SiteSwitcher {
            shown: Shell.screen === "home" && !Shell.settingsOpen
            Layout.fillWidth: true
            implicitHeight: 34
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            visible: !(Shell.screen === "home" && !Shell.settingsOpen)
            text: qsTr("by %1").arg(ProductInfo.makerName)
            font.pixelSize: 13
            color: Theme.muted
        }
    }
}
