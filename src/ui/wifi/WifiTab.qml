pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Quorvel

/**
 * The WiFi tab: the selected site's networks with their passwords, adding a network by hand,
 * storing a password, hiding networks and showing a network's join code to a guest.
 */
FocusScope {
    id: tab
    objectName: "wifi-tab"
    implicitHeight: 480

    WifiNetworkListModel {
        id: networks
        onJoinSheetRequested: (network) => tab.openJoinSheet(network)
    }

    function refresh() {
        if (!networks.loading)
            networks.refresh()
    }
    function openJoinSheet(network: var) {
        Dialogs.showScaffoldDialog(joinSheet, { network: network }, null)
    }
    function openPasswordScreen(network: var) {
        Dialogs.showScaffoldDialog(passwordScreen, { networkName: network.name, initialText: network.password },
                                   function (result) {
                                       // Without a text (Cancel, close, Escape) nothing changes.
                                       if (typeof result === "string")
                                           networks.savePassword(network.name, result)
                                   })
    }
    function openAddDialog() {
        Dialogs.showScaffoldDialog(addDialog, {}, function (result) {
            if (result && result.ssid !== undefined)
                networks.addNetwork(result.ssid, result.password)
        })
    }
    function openHiddenSheet() {
        Dialogs.showScaffoldDialog(hiddenSheet, {}, null)
    }

    Component { id: joinSheet; WifiJoinSheet {} }
    Component { id: passwordScreen; WifiPasswordScreen {} }
    Component { id: addDialog; AddWifiNetworkDialog {} }
    Component { id: hiddenSheet; HiddenWifiSheet {} }

    Shortcut {
        sequences: ["Ctrl+R"]
        enabled: tab.visible && (!Dialogs.host || Dialogs.host.depth === 0)
        onActivated: tab.refresh()
    }

    // The first load once the tab has been drawn.
    Component.onCompleted: {
        if (tab.Window.window)
            Shell.afterFirstFrame(tab.Window.window, function () { networks.refresh() })
        else
            networks.refresh()
    }

    /** Several sites and none chosen: the tab asks for one instead of claiming there are no networks. */
    SiteSwitcherModel { id: siteChoice }
    ChooseSite {
        anchors.fill: parent
        visible: siteChoice.needsChoice
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        visible: !siteChoice.needsChoice

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "wifi-title"
                Layout.fillWidth: true
                text: qsTr("WiFi")
                font.pixelSize: Theme.textTitle
                font.weight: Font.Bold
                color: Theme.foreground
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            IconButton {
                objectName: "wifi-add"
                iconName: "plus"
                tip: qsTr("Add network")
                onClicked: tab.openAddDialog()
            }
            IconButton {
                objectName: "refresh-wifi"
                iconName: "refresh"
                tip: qsTr("Refresh")
                enabled: !networks.loading
                onClicked: tab.refresh()
            }
        }

        Text {
            objectName: "wifi-local-notice"
            Layout.fillWidth: true
            text: qsTr("Share WiFi access with guests here, for example as a QR code. Changes stay in this app. The WiFi itself is not changed.")
            font.pixelSize: Theme.textSmall
            lineHeight: 1.3
            color: Theme.muted
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Rectangle {
            objectName: "wifi-error-banner"
            visible: networks.hasError
            Layout.fillWidth: true
            implicitHeight: bannerRow.implicitHeight + 24
            radius: Theme.radius
            color: Theme.alpha(Theme.destructive, Theme.dark ? 0.16 : 0.08)
            border.width: 1
            border.color: Theme.alpha(Theme.destructive, 0.35)
            readonly property string text: bannerText.text
            Accessible.role: Accessible.AlertMessage
            Accessible.name: bannerText.text
            RowLayout {
                id: bannerRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: "info"
                    color: Theme.destructive
                    size: 18
                }
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    id: bannerText
                    Layout.fillWidth: true
                    text: qsTr("Couldn’t list from controller: ") + networks.errorMessage
                    font.pixelSize: 13
                    color: Theme.foreground
                    wrapMode: Text.Wrap
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            AppBusyIndicator {
                objectName: "wifi-progress"
                anchors.centerIn: parent
                visible: networks.showProgress
                running: visible
            }

            ListView {
                id: list
                objectName: "wifi-list"
                anchors.fill: parent
                visible: networks.count > 0
                clip: true
                spacing: 8
                boundsBehavior: Flickable.StopAtBounds
                model: networks
                T.ScrollBar.vertical: AppScrollBar { policy: list.contentHeight > list.height ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff }
                delegate: WifiNetworkRow {
                    id: row
                    required property int index
                    required property var model
                    width: ListView.view.width
                    networkId: model.networkId
                    name: model.name
                    password: model.password
                    masked: model.masked
                    hasPassword: model.hasPassword
                    guest: model.guest
                    manual: model.manual
                    showQr: model.showQr
                    showRemove: model.showRemove
                    listRows: list
                    onShowJoinSheet: tab.openJoinSheet(networks.network(row.index))
                    onEditPassword: tab.openPasswordScreen(networks.network(row.index))
                    onRemoveNetwork: networks.remove(row.name)
                    onHideNetwork: networks.hide(row.name)
                }
            }

            ColumnLayout {
                objectName: "wifi-empty"
                visible: networks.showEmpty
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 360)
                spacing: 10
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "wifiOff"
                    size: 56
                    strokeWidth: 1.5
                    color: Theme.muted
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("No WiFi networks yet")
                    font.pixelSize: Theme.textLarge
                    font.weight: Font.DemiBold
                    color: Theme.foreground
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Use + to add a network and store its password.")
                    font.pixelSize: Theme.textSmall
                    color: Theme.muted
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        AppButton {
            objectName: "manage-hidden-wifi"
            visible: networks.hasHidden
            Layout.alignment: Qt.AlignHCenter
            variant: "ghost"
            iconName: "eyeOff"
            text: qsTr("Hidden WiFi networks")
            onClicked: tab.openHiddenSheet()
        }
    }
}
