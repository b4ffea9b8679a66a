import QtQuick
import QtQuick.Templates as T

/** The slider of the number of vouchers, in the application's colours. */
T.Slider {
    id: control
    implicitWidth: 240
    implicitHeight: 32
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    FocusRing { control: control; controlRadius: Theme.radiusSmall }

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 6
        radius: 3
        color: Theme.mutedBackground
        opacity: control.enabled ? 1 : 0.5
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 3
            color: Theme.accent
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 22
        height: 22
        radius: 11
        color: Theme.card
        border.width: control.visualFocus ? 3 : 2
        border.color: Theme.accent
        opacity: control.enabled ? 1 : 0.5
    }
}
