import QtQuick
import Quorvel

/**
 * A small fact about a voucher: a symbol and a short text, muted or in the destructive colour.
 * Two of these sit in every row of a list of thousands: a plain row of an icon and a text, made
 * quickly.
 */
Rectangle {
    id: chip
    property string iconName
    property string text
    property bool destructive: false
    readonly property color ink: destructive ? Theme.destructive : Theme.muted

    implicitWidth: content.implicitWidth + 16
    implicitHeight: 22
    radius: height / 2
    color: destructive ? Theme.alpha(Theme.destructive, 0.12) : Theme.mutedBackground
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.iconName
            size: 12
            color: chip.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: chip.ink
            font.pixelSize: 11
            font.weight: Font.DemiBold
            textFormat: Text.PlainText
        }
    }
}
