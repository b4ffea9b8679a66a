pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

/**
 * Something is on its way: a ring of dots in the accent colour, turning while `running`, fading
 * out when it stops. 48 pixels across inside a padding of 6 unless sized otherwise; the dots keep
 * to the size given (the title bar's is 18 pixels with no padding).
 */
T.BusyIndicator {
    id: control
    /** The colour of the dots (the leading one; the others fade behind it). */
    property color color: Theme.accent

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 6

    /** The ring's size and its dots' (the content fills the room inside the padding). */
    readonly property real ringDiameter: Math.min(availableWidth, availableHeight)
    readonly property real dotDiameter: Math.max(2, ringDiameter / 6.5)

    contentItem: Item {
        implicitWidth: 48
        implicitHeight: 48
        opacity: control.running ? 1 : 0
        Behavior on opacity { OpacityAnimator { duration: 250 } }

        Repeater {
            // The dots are made while they show (running, or fading out) and let go after.
            model: control.visible && (control.running || parent.opacity > 0) ? 10 : 0
            delegate: Rectangle {
                required property int index
                readonly property real angle: 2 * Math.PI * index / 10
                readonly property real reach: (control.ringDiameter - control.dotDiameter) / 2
                x: control.availableWidth / 2 + Math.sin(angle) * reach - width / 2
                y: control.availableHeight / 2 - Math.cos(angle) * reach - height / 2
                width: control.dotDiameter
                height: control.dotDiameter
                radius: width / 2
                antialiasing: true
                color: control.color
                // The leading dot is whole, the ones behind it fade away.
                opacity: Math.max(0.12, index / 9)
            }
        }

        // Turned by the scene graph, without a binding run per frame; still while hidden.
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1250
            loops: Animation.Infinite
            running: control.running && control.visible
        }
    }
}
