pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

/** One segment per step shown: a bar, primary up to the current step, and the step's number and name. */
Row {
    id: strip
    property var steps: []
    property int current: 0
    spacing: 8
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Step %1 of %2").arg(current + 1).arg(steps.length)

    Repeater {
        model: strip.steps
        delegate: Column {
            id: segment
            required property int index
            required property string modelData
            width: (strip.width - strip.spacing * (strip.steps.length - 1)) / Math.max(1, strip.steps.length)
            spacing: 6
            Rectangle {
                width: parent.width
                height: 4
                radius: 2
                color: segment.index <= strip.current ? Theme.accent : Theme.mutedBackground
            }
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                objectName: "print-step-" + segment.index
                width: parent.width
                text: (segment.index + 1) + ". " + (segment.index === strip.steps.length - 1 ? qsTr("Preview") : segment.modelData)
                font.pixelSize: 12
                font.weight: segment.index === strip.current ? Font.Bold : Font.Normal
                color: segment.index <= strip.current ? Theme.foreground : Theme.muted
                elide: Text.ElideRight
            }
        }
    }
}
