import QtQuick

/** A small rounded mark on a row ("Guest", "Manual"): a label, not a control. */
Rectangle {
    id: badge
    property string text
    property bool accent: false
    implicitHeight: 26
    implicitWidth: label.implicitWidth + 24
    radius: height / 2
    color: accent ? Theme.alpha(Theme.accent, Theme.dark ? 0.20 : 0.12) : Theme.alpha(Theme.mutedBackground, 0.6)
    border.width: 1
    border.color: accent ? Theme.alpha(Theme.accent, 0.45) : Theme.border
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Text {
        id: label
        anchors.centerIn: parent
        text: badge.text
        font.pixelSize: 13
        font.weight: Font.Medium
        color: badge.accent ? Theme.accentText : Theme.foreground
    }
}
