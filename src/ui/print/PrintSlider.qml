import QtQuick
import QtQuick.Templates as T
import Quorvel

/** A caption with the value at one decimal ("Margin (mm): 2.5") over a slider in steps of 0.1. */
Column {
    id: root
    property string caption
    property alias from: slider.from
    property alias to: slider.to
    property real value
    property alias sliderEnabled: slider.enabled
    /** The slider was moved to `value`. */
    signal moved(real value)
    spacing: 2

    Text {
        width: parent.width
        text: root.caption + ": " + root.value.toFixed(1)
        font.pixelSize: Theme.textBody
        color: Theme.foreground
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    T.Slider {
        id: slider
        objectName: root.objectName.length > 0 ? root.objectName + "-slider" : ""
        width: parent.width
        implicitHeight: 32
        stepSize: 0.1
        snapMode: T.Slider.SnapAlways
        value: root.value
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.caption
        onMoved: root.moved(Math.round(value * 10) / 10)

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: Theme.mutedBackground
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: Theme.accent
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 20
            height: 20
            radius: 10
            color: "white"
            border.width: slider.visualFocus ? 3 : 1
            border.color: slider.visualFocus ? Theme.accent : Theme.border
        }
    }
}
