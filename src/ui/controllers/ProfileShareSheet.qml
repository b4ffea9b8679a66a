import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * A profile's share code as a QR code to scan on the other device, with the warning that it
 * carries the controllers' API keys and the link to copy instead. The code is made once, after
 * the profile's WiFi passwords have been collected; when they cannot be, the sheet closes and
 * says so.
 */
EditorScaffold {
    id: sheet
    objectName: "profile-share-sheet"
    property string profileId
    title: qsTr("Share profile")
    description: qsTr("Open Quorvel on the other device and scan this code.")
    scrolls: true

    ProfileShareModel {
        id: share
        profileId: sheet.profileId
        onStatusChanged: {
            if (status !== "failed")
                return
            sheet.close(undefined)
            Dialogs.showErrorAlert(qsTr("Credentials could not be loaded safely. Please try sharing again."), null)
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 18

        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "profile-share-loading"
            Layout.fillWidth: true
            visible: share.status === "loading"
            text: qsTr("Preparing the code…")
            horizontalAlignment: Text.AlignHCenter
            color: Theme.muted
            font.pixelSize: 14
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: share.status === "ready"
            spacing: 18

            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                objectName: "profile-share-name"
                Layout.fillWidth: true
                text: share.label
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 18
                font.weight: Font.Bold
                color: Theme.foreground
                wrapMode: Text.Wrap
            }

            Rectangle {
                objectName: "profile-share-warning"
                Layout.fillWidth: true
                implicitHeight: warningRow.implicitHeight + 28
                radius: Theme.radius
                color: Theme.dark ? "#3A2A0E" : "#FFFBEB"
                border.width: 1
                border.color: Theme.dark ? "#92400E" : "#FCD34D"
                RowLayout {
                    id: warningRow
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignTop
                        name: "alert"
                        size: 20
                        color: Theme.dark ? "#FBBF24" : "#B45309"
                    }
                    Text {
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Layout.fillWidth: true
                        text: qsTr("This code contains the API keys of every controller in the profile. Anyone who sees it can manage their vouchers. Administrator passwords are not included.")
                        font.pixelSize: 13
                        lineHeight: 1.3
                        color: Theme.dark ? "#FDE68A" : "#78350F"
                        wrapMode: Text.Wrap
                    }
                }
            }

            // The code on white with a quiet zone, so any camera reads it in either theme.
            Rectangle {
                objectName: "profile-share-qr"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 200 + 2 * 16
                Layout.preferredHeight: 200 + 2 * 16
                radius: 16
                color: "white"
                border.width: Theme.dark ? 0 : 1
                border.color: Theme.border
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("QR code of the profile link")
                QrCodeItem {
                    anchors.centerIn: parent
                    width: 200
                    height: 200
                    text: share.code
                    color: "black"
                    Accessible.role: Accessible.Graphic
                    Accessible.name: qsTr("QR code of the profile share code")
                }
            }

            AppButton {
                objectName: "profile-share-copy"
                Layout.fillWidth: true
                large: true
                variant: "outline"
                iconName: "copy"
                text: qsTr("Copy link instead")
                onClicked: {
                    if (share.copy())
                        Dialogs.showToast("link-copied-toast", qsTr("Link copied"), "", false)
                }
            }
        }
    }
}
