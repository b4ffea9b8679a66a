import QtQuick
import QtQuick.Layouts
import Quorvel

/** The desktop layout: profile rail, side panel, title bar and page, with keyboard shortcuts. */
FocusScope {
    id: shell
    objectName: "desktop-shell"
    property Component page
    focus: true
    Component.onCompleted: forceActiveFocus()

    readonly property bool wide: Shell.screen === "home" && !Shell.settingsOpen
                                 && Navigation.shownTab(Shell.tab, Shell.visibleTabs) !== "create"
    readonly property bool shortcutsActive: visible && (!Dialogs.host || Dialogs.host.depth === 0)

    Shortcut {
        sequences: ["Ctrl+,", "Meta+,"]
        enabled: shell.shortcutsActive
        onActivated: Shell.openSettings()
    }
    Shortcut {
        sequences: ["Ctrl+Shift+P", "Meta+Shift+P"]
        enabled: shell.shortcutsActive
        onActivated: Dialogs.showConsoleSwitcher()
    }
    // Ctrl+1 to Ctrl+4 belong to both layouts: AppScaffold holds them.

    Rectangle { anchors.fill: parent; color: Theme.background }

    ProfilesModel { id: profiles }
    ProfileControllersModel { id: controllers }

    // 1. The profile rail.
    Rectangle {
        id: rail
        width: 72
        height: parent.height
        color: Theme.rail

        AppLogo {
            id: railLogo
            y: 20
            anchors.horizontalCenter: parent.horizontalCenter
            size: 56
            radius: 16
        }
        ListView {
            id: profileList
            anchors.top: railLogo.bottom
            anchors.topMargin: 24
            anchors.bottom: railSettings.top
            anchors.bottomMargin: 12
            width: parent.width
            clip: true
            spacing: 12
            model: profiles
            boundsBehavior: Flickable.StopAtBounds
            delegate: Pressable {
                id: profileButton
                required property var profile
                objectName: "desktop-profile-" + profile.id
                x: 12
                width: 48
                height: 48
                enabled: !Shell.connecting
                ringOnDark: true
                ringRadius: 10
                ringMargin: 2
                listRows: profileList
                Accessible.name: profile.name
                AppToolTip {
                    text: profileButton.profile.name
                    shown: profileButton.hovered
                    delay: 400
                }
                onClicked: {
                    Shell.closeSettings()
                    ProfileActions.connectProfile(profile.id)
                }
                contentItem: Text {
                    text: profileButton.profile.initial
                    font.pixelSize: 19
                    font.weight: Font.DemiBold
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: profileButton.enabled ? 1 : 0.5
                }
                background: Rectangle {
                    radius: 10
                    color: profileButton.profile.selected ? Theme.railSelected
                         : Qt.rgba(1, 1, 1, profileButton.hovered ? 0.12 : 0.06)
                    Rectangle {
                        visible: profileButton.profile.selected
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 3
                        height: 18
                        radius: 1.5
                        color: "white"
                        opacity: 0.7
                    }
                }
            }
            footer: Item {
                width: profileList.width
                height: 60
                IconButton {
                    objectName: "desktop-add-profile"
                    x: 12
                    y: profiles.count > 0 ? 12 : 0
                    boxSize: 48
                    variant: "onDark"
                    iconName: "plus"
                    tip: qsTr("Set up profile")
                    onClicked: Shell.startProfileSetup()
                    background: Rectangle {
                        radius: 10
                        color: "transparent"
                        border.color: Qt.rgba(1, 1, 1, 0.22)
                        border.width: 1
                    }
                }
            }
        }
        IconButton {
            id: railSettings
            objectName: "settings-button"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            boxSize: 48
            iconSize: 28
            variant: "onDark"
            iconName: "gear"
            tip: qsTr("Settings")
            onClicked: Shell.openSettings()
        }
    }

    // 2. The side panel.
    Rectangle {
        id: side
        anchors.left: rail.right
        width: 232
        height: parent.height
        color: Theme.mix(Theme.background, Theme.accent, 0.045)
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Theme.border }

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 20
            anchors.bottomMargin: 16
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                spacing: 6
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.fillWidth: true
                    text: profiles.hasSelectedProfile ? profiles.selectedProfileName : "Quorvel"
                    font.pixelSize: 19
                    font.weight: Font.Bold
                    color: Theme.foreground
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                IconButton {
                    objectName: "profile-switch-button"
                    iconName: "swap"
                    boxSize: 36
                    iconSize: 18
                    tip: qsTr("Profiles and controllers")
                    onClicked: Dialogs.showConsoleSwitcher()
                }
            }
            SiteSwitcher {
                shown: Shell.screen === "home"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 10
                implicitHeight: 36
            }
            Rectangle { Layout.fillWidth: true; Layout.topMargin: 14; Layout.bottomMargin: 10; height: 1; color: Theme.border }

            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: entries.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: entries
                    x: 10
                    width: parent.width - 20
                    spacing: 4
                    Repeater {
                        model: Shell.screen === "home" ? Shell.visibleTabs : []
                        delegate: SideTab {
                            required property string modelData
                            objectName: "tab-" + modelData
                            listRows: entries
                            iconName: Navigation.tabIcon(modelData)
                            text: Navigation.tabLabel(modelData, Root.language)
                            current: !Shell.settingsOpen && Navigation.shownTab(Shell.tab, Shell.visibleTabs) === modelData
                            onClicked: { Shell.closeSettings(); Shell.selectTab(modelData) }
                        }
                    }
                    // 20 pixels between the tabs and the heading, with the column's spacing on both sides.
                    Item { width: 1; height: Shell.screen === "home" ? 12 : 0 }
                    SectionLabel {
                        leftPadding: 10
                        bottomPadding: 4
                        text: qsTr("Controllers")
                        font.pixelSize: 11
                        font.letterSpacing: 0.8
                    }
                    Repeater {
                        model: controllers
                        delegate: SideEntry {
                            required property var controller
                            required property bool active
                            objectName: "desktop-controller-" + controller.id
                            listRows: entries
                            iconName: "router"
                            text: controller.name
                            current: active
                            enabled: !Shell.connecting
                            onClicked: { Shell.closeSettings(); ProfileActions.connectController(controller.id) }
                        }
                    }
                    SideEntry {
                        listRows: entries
                        objectName: "desktop-add-controller"
                        iconName: "plus"
                        text: qsTr("Add controller")
                        current: Shell.screen === "addController" && !Shell.settingsOpen
                        onClicked: { Shell.closeSettings(); Shell.showAddController() }
                    }
                    SideEntry {
                        listRows: entries
                        objectName: "desktop-profiles-and-controllers"
                        iconName: "swap"
                        text: qsTr("Profiles and controllers")
                        onClicked: Dialogs.showConsoleSwitcher()
                    }
                }
            }
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 16
                visible: profiles.activeControllerId !== ""
                text: profiles.connectedName + "\n" + profiles.connectedHost
                font.pixelSize: 12
                lineHeight: 1.6
                color: Theme.muted
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
    }

    // 3. The main area.
    Item {
        id: main
        anchors.left: side.right
        anchors.right: parent.right
        height: parent.height

        Item {
            id: titleBar
            width: parent.width
            height: 76
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 28
                anchors.rightMargin: 20
                spacing: 12
                IconButton {
                    objectName: "settings-back"
                    visible: Shell.settingsOpen
                    iconName: "back"
                    tip: qsTr("Close")
                    onClicked: Shell.closeSettings()
                }
                Text {
                    Accessible.name: text
                    objectName: "shell-title"
                    Layout.fillWidth: true
                    text: Navigation.shellTitle(Root.language)
                    font.pixelSize: 21
                    font.weight: Font.Medium
                    color: Theme.foreground
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                AppBusyIndicator {
                    objectName: "shell-progress"
                    visible: Shell.connecting
                    running: visible
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    padding: 0
                }
                DemoBadge {
                    visible: Shell.demo
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }
        }

        SettingsCrossFade {
            anchors.top: titleBar.bottom
            anchors.topMargin: 28
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 28
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 56, shell.wide ? 1080 : 640)
            page: shell.page
        }
    }
}
