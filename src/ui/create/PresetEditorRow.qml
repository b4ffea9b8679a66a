import QtQuick
import Quorvel

/** A row of a preset editor: a framed card with the text on the left and a delete button on the right. */
Rectangle {
    id: row
    property string title
    property string subtitle
    property string removeKey
    property bool removable: true
    /** Shows the "Print after creating" tick (voucher presets only). */
    property bool printable: false
    property bool printAfterCreate: false
    signal printToggled(bool on)
    /** The list this row is one of: Up and Down move between the rows' remove buttons. */
    property Item listRows: null
    signal removeClicked()

    height: Math.max(56, texts.implicitHeight + 24)
    radius: Theme.radius
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: remove.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            text: row.title
            font.pixelSize: Theme.textBody
            font.weight: row.subtitle.length > 0 ? Font.Bold : Font.Medium
            color: Theme.foreground
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            visible: row.subtitle.length > 0
            text: row.subtitle
            font.pixelSize: Theme.textSmall
            color: Theme.muted
            elide: Text.ElideRight
        }
        PrintCheckBox {
            objectName: row.removeKey + "-print"
            width: parent.width
            visible: row.printable
            text: qsTr("Print after creating")
            checked: row.printAfterCreate
            onToggled: {
                const on = checked
                checked = Qt.binding(() => row.printAfterCreate)
                row.printToggled(on)
            }
        }
    }
    IconButton {
        id: remove
        objectName: row.removeKey
        listRows: row.listRows
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        boxSize: 38
        iconSize: 18
        iconName: "trash"
        destructive: true
        iconColor: enabled ? Theme.destructive : Theme.muted
        tip: qsTr("Remove")
        enabled: row.removable
        onClicked: row.removeClicked()
    }
}
