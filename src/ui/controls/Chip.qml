import QtQuick

/** A small rounded pill, optionally selectable and with an icon. */
Pressable {
    id: chip
    property string iconName
    property bool selected: checked
    checkable: false
    implicitHeight: 30
    ringRadius: height / 2
    implicitWidth: label.implicitWidth + 24
    font.pixelSize: 13
    font.weight: Font.Medium
    Accessible.checkable: checkable || selected
    Accessible.checked: selected

    contentItem: ButtonLabel {
        id: label
        iconName: chip.iconName
        iconSize: 14
        text: chip.text
        font: chip.font
        color: chip.selected ? Theme.accentText : Theme.foreground
    }
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Theme.alpha(Theme.accent, Theme.dark ? 0.20 : 0.12)
             : chip.hovered ? Theme.mutedBackground : Theme.alpha(Theme.mutedBackground, 0.6)
        border.width: 1
        border.color: chip.selected ? Theme.alpha(Theme.accent, 0.45) : Theme.border
    }
}
