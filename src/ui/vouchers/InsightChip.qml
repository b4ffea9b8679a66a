import QtQuick
import Quorvel

/** A small fact about a voucher: a symbol and a short text, muted or in the destructive colour. */
Rectangle {
    id: chip
    property string iconName
    property string text
    property bool destructive: false
    readonly property color ink: destructive ? Theme.destructive : Theme.muted

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 22
    radius: height / 2
    color: destructive ? Theme.alpha(Theme.destructive, 0.12) : Theme.mutedBackground
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    ButtonLabel {
        id: label
        anchors.centerIn: parent
        iconName: chip.iconName
        iconSize: 12
        text: chip.text
        color: chip.ink
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
