import QtQuick
import QtQuick.Templates as T

/** A small rounded pill, optionally selectable and with an icon. */
T.AbstractButton {
    id: chip
    property string iconName
    property bool selected: checked
    checkable: false
    hoverEnabled: true
    implicitHeight: 30
    implicitWidth: label.implicitWidth + 24
    font.pixelSize: 13
    font.weight: Font.Medium
    Accessible.name: text

    contentItem: ButtonLabel {
        id: label
        iconName: chip.iconName
        iconSize: 14
        text: chip.text
        font: chip.font
        color: chip.selected ? Theme.accent : Theme.foreground
    }
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Theme.alpha(Theme.accent, Theme.dark ? 0.20 : 0.12)
             : chip.hovered ? Theme.mutedBackground : Theme.alpha(Theme.mutedBackground, 0.6)
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.visualFocus ? Theme.accent : chip.selected ? Theme.alpha(Theme.accent, 0.45) : Theme.border
    }
}
