import QtQuick
import QtQuick.Templates as T
import Quorvel

/**
 * A small rounded pill with an optional icon: one choice of several (a validity, a filter). It is
 * a radio button, so a screen reader hears the choice and whether it is the chosen one (Qt 6.4
 * gives a control the role of its class, whatever `Accessible.role` says). `selected` marks the
 * chosen one; a tap reports `clicked` and the screen's model decides.
 */
T.RadioButton {
    id: chip
    property string iconName
    property bool selected: false
    property real ringMargin: 3
    property real ringRadius: height / 2

    checked: selected
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: 30
    implicitWidth: label.implicitWidth + 24
    font.pixelSize: 13
    font.weight: Font.Medium
    Accessible.name: text
    Accessible.onPressAction: chip.activate()
    Accessible.onToggleAction: chip.activate()
    AccessibleState { target: chip; checked: chip.selected }
    Keys.onReturnPressed: chip.activate()
    Keys.onEnterPressed: chip.activate()
    // The model decides: a tap leaves the checked state to `selected`.
    onToggled: checked = Qt.binding(() => chip.selected)

    /** What a tap does, for keys and a screen reader's press. */
    function activate() {
        if (enabled)
            clicked()
    }

    indicator: null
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

    FocusRing { control: chip; margin: chip.ringMargin; controlRadius: chip.ringRadius }
}
