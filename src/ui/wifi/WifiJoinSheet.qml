import QtQuick
import QtQuick.Layouts
import Quorvel

/** A network for a guest: its join QR code, the password, and sharing them. */
EditorScaffold {
    id: sheet
    objectName: "wifi-join-sheet"
    /** The network as WifiNetworkListModel.network() hands it out. */
    property var network: ({})
    title: qsTr("Join WiFi")
    description: qsTr("Scan the QR to connect, or share the details.")

    WifiJoinModel {
        id: join
        // Set once: the payload is computed when the sheet opens.
        network: sheet.network
    }

    function originOf(item: Item): rect {
        const p = item.mapToGlobal(0, 0)
        return Qt.rect(p.x, p.y, item.width, item.height)
    }

    ColumnLayout {
        width: parent.width
        spacing: 16

        Text {
            objectName: "wifi-sheet-name"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: join.name
            font.pixelSize: Theme.textLarge
            font.weight: Font.DemiBold
            color: Theme.foreground
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Rectangle {
            objectName: "wifi-join-qr-card"
            visible: join.qrData.length > 0
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 180 + 32
            implicitHeight: 180 + 32
            radius: Theme.radiusLarge
            color: "white"
            border.width: Theme.dark ? 0 : 1
            border.color: Theme.border
            QrCodeItem {
                objectName: "wifi-join-qr"
                anchors.centerIn: parent
                width: 180
                height: 180
                text: join.qrData
                color: "black"
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("QR code to join %1").arg(join.name)
            }
        }

        TextEdit {
            objectName: "wifi-sheet-password"
            visible: join.hasPassword
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: join.password
            readOnly: true
            selectByMouse: true
            selectByKeyboard: true
            font.pixelSize: 24
            font.weight: Font.Bold
            font.family: Theme.monoFamily
            color: Theme.foreground
            selectionColor: Theme.alpha(Theme.accent, 0.35)
            selectedTextColor: Theme.foreground
            wrapMode: TextEdit.WrapAnywhere
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 10
            AppButton {
                id: shareImage
                objectName: "wifi-share-image"
                Layout.fillWidth: true
                large: true
                variant: "primary"
                iconName: "qr"
                text: qsTr("Share join card")
                onClicked: join.shareImage(sheet.originOf(shareImage))
            }
            AppButton {
                id: shareText
                objectName: "wifi-share-text"
                Layout.fillWidth: true
                large: true
                variant: "outline"
                iconName: "share"
                text: qsTr("Share as text")
                onClicked: join.shareText(sheet.originOf(shareText))
            }
            AppButton {
                objectName: "wifi-copy-password"
                visible: join.hasPassword
                Layout.fillWidth: true
                large: true
                variant: "outline"
                iconName: "copy"
                text: qsTr("Copy password")
                onClicked: join.copyPassword()
            }
        }
    }
}
