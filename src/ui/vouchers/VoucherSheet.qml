import QtQuick
import Quorvel

/**
 * One voucher to hand to a guest: its name, the QR code of the raw code, the formatted code, the
 * validity, and share, share-image and copy. With `canRevoke` it offers "Revoke voucher", which
 * closes the sheet with "revoke" (the opener then runs its revoke action).
 */
EditorScaffold {
    id: sheet
    objectName: "voucher-sheet"
    /** A Voucher value as the list models hand them out. */
    property var voucher
    property bool canRevoke: false

    title: qsTr("WiFi voucher")
    description: qsTr("Scan the QR code or share the code.")

    VoucherSheetModel {
        id: model
        voucher: sheet.voucher
    }

    Column {
        width: parent.width
        spacing: 16

        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            visible: model.displayName.length > 0
            text: model.displayName
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.muted
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        Rectangle {
            objectName: "sheet-qr"
            visible: model.code.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180 + 24
            height: width
            radius: Theme.radiusLarge
            color: "white"
            border.width: Theme.dark ? 0 : 1
            border.color: Theme.border
            QrCodeItem {
                anchors.centerIn: parent
                width: 180
                height: 180
                text: model.code
                color: "black"
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("QR code of the voucher")
            }
        }

        TextEdit {
            objectName: "sheet-code"
            width: parent.width
            text: model.formattedCode
            readOnly: true
            selectByMouse: true
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 34
            font.weight: Font.ExtraBold
            font.letterSpacing: 3
            color: Theme.foreground
            selectionColor: Theme.alpha(Theme.accent, 0.35)
            selectedTextColor: Theme.foreground
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "sheet-validity"
            width: parent.width
            visible: model.durationLabel.length > 0
            text: qsTr("Valid for %1").arg(model.durationLabel)
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            color: Theme.muted
            wrapMode: Text.Wrap
        }

        Column {
            width: parent.width
            spacing: 8
            topPadding: 8
            AppButton {
                objectName: "sheet-share"
                width: parent.width
                large: true
                variant: "primary"
                iconName: "share"
                text: qsTr("Share code")
                onClicked: model.share()
            }
            AppButton {
                objectName: "sheet-share-image"
                width: parent.width
                large: true
                variant: "outline"
                iconName: "image"
                text: qsTr("Share image")
                onClicked: model.shareImage()
            }
            AppButton {
                objectName: "sheet-copy"
                width: parent.width
                large: true
                variant: "outline"
                iconName: "copy"
                text: qsTr("Copy code")
                onClicked: { model.copyCode(); Dialogs.showToast("copied-toast", qsTr("Code copied"), "", false) }
            }
            AppButton {
                objectName: "revoke-" + model.voucherId
                visible: sheet.canRevoke
                width: parent.width
                large: true
                variant: "destructive"
                iconName: "trash"
                text: qsTr("Revoke voucher")
                onClicked: sheet.close("revoke")
            }
        }
    }
}
