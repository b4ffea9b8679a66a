pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvel

/** One network of the WiFi tab: name, chips, actions and the password line. */
Rectangle {
    id: row
    property string networkId
    property string name
    property string password
    /** The password as a run of bullets. */
    property string masked
    property bool hasPassword: false
    property bool guest: false
    property bool manual: false
    property bool showQr: false
    property bool showRemove: false
    /** The list this row is one of: Up and Down move to the same button of the row before or after. */
    property Item listRows: null
    /** Lives as long as the row. */
    property bool revealed: false

    signal showJoinSheet()
    signal editPassword()
    signal removeNetwork()
    signal hideNetwork()

    objectName: "wifi-" + networkId
    implicitHeight: content.implicitHeight + 28
    radius: Theme.radius
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: content
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Icon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 4
                name: "wifi"
                color: Theme.accent
                size: 20
            }
            Text {
                Layout.fillWidth: true
                Layout.minimumWidth: 80
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 4
                text: row.name
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Theme.foreground
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Flow {
                Layout.maximumWidth: Math.max(0, content.width - 150)
                Layout.preferredWidth: implicitWidthOf
                layoutDirection: Qt.RightToLeft
                spacing: 4
                readonly property real implicitWidthOf: {
                    let w = 0
                    for (let i = 0; i < children.length; ++i)
                        if (children[i].visible)
                            w += children[i].implicitWidth + spacing
                    return Math.max(0, w - spacing)
                }
                // Right to left: the last child is drawn leftmost.
                IconButton {
                    objectName: "wifi-remove-" + row.networkId
                    listRows: row.listRows
                    listColumn: "remove"
                    visible: row.showRemove
                    iconName: "trash"
                    iconSize: 18
                    boxSize: 36
                    tip: qsTr("Remove network")
                    Accessible.name: qsTr("Remove network %1").arg(row.name)
                    onClicked: row.removeNetwork()
                }
                IconButton {
                    objectName: "wifi-setpass-" + row.networkId
                    listRows: row.listRows
                    listColumn: "setpass"
                    iconName: "edit"
                    iconSize: 18
                    boxSize: 36
                    tip: qsTr("Edit password")
                    Accessible.name: qsTr("Edit password of %1").arg(row.name)
                    onClicked: row.editPassword()
                }
                IconButton {
                    objectName: "wifi-qr-" + row.networkId
                    listRows: row.listRows
                    listColumn: "qr"
                    visible: row.showQr
                    iconName: "qr"
                    iconSize: 18
                    boxSize: 36
                    tip: qsTr("Show QR code")
                    Accessible.name: qsTr("Show QR code of %1").arg(row.name)
                    onClicked: row.showJoinSheet()
                }
                Item {
                    visible: row.manual
                    implicitWidth: manualChip.implicitWidth
                    implicitHeight: 36
                    width: implicitWidth
                    height: implicitHeight
                    Badge {
                        id: manualChip
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Manual")
                    }
                }
                Item {
                    visible: row.guest
                    implicitWidth: guestChip.implicitWidth
                    implicitHeight: 36
                    width: implicitWidth
                    height: implicitHeight
                    Badge {
                        id: guestChip
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Guest")
                        accent: true
                    }
                }
            }
        }

        AppButton {
            objectName: "wifi-hide-" + row.networkId
            listRows: row.listRows
            listColumn: "hide"
            Layout.alignment: Qt.AlignRight
            Layout.maximumWidth: content.width
            implicitHeight: 30
            variant: "ghost"
            font.pixelSize: 13
            text: qsTr("Hide network")
            Accessible.name: qsTr("Hide network %1").arg(row.name)
            onClicked: row.hideNetwork()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 30
            visible: row.hasPassword
            spacing: 2
            TextEdit {
                objectName: "wifi-pass-" + row.networkId
                Layout.fillWidth: true
                visible: row.revealed
                text: row.revealed ? row.password : ""
                readOnly: true
                selectByMouse: true
                font.pixelSize: 15
                font.family: Theme.monoFamily
                color: Theme.foreground
                wrapMode: TextEdit.WrapAnywhere
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            // Hidden, the password is drawn as dots, not as text: a screen reader reads the text
            // of a text item whatever its name says, and would spell out a run of bullets.
            Item {
                objectName: "wifi-pass-hidden-" + row.networkId
                Layout.fillWidth: true
                implicitHeight: 22
                visible: !row.revealed
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Password hidden")
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Repeater {
                        model: Math.min(row.masked.length, 12)
                        Rectangle { width: 7; height: 7; radius: 3.5; color: Theme.foreground }
                    }
                }
            }
            IconButton {
                objectName: "wifi-reveal-" + row.networkId
                listRows: row.listRows
                listColumn: "reveal"
                iconName: row.revealed ? "eyeOff" : "eye"
                iconSize: 18
                boxSize: 36
                tip: row.revealed ? qsTr("Hide password") : qsTr("Show password")
                Accessible.name: row.revealed ? qsTr("Hide password of %1").arg(row.name)
                                              : qsTr("Show password of %1").arg(row.name)
                onClicked: row.revealed = !row.revealed
            }
            IconButton {
                objectName: "wifi-copy-" + row.networkId
                listRows: row.listRows
                listColumn: "copy"
                iconName: "copy"
                iconSize: 18
                boxSize: 36
                tip: qsTr("Copy password")
                Accessible.name: qsTr("Copy password of %1").arg(row.name)
                onClicked: { Clipboard.copy(row.password); Dialogs.showToast("copied-toast", qsTr("Password copied"), "", false) }
            }
        }

        Text {
            objectName: "wifi-nopass-" + row.networkId
            Layout.fillWidth: true
            Layout.leftMargin: 30
            visible: !row.hasPassword
            text: qsTr("No password set — tap edit to add one")
            font.pixelSize: Theme.textSmall
            color: Theme.muted
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
