import QtQuick
import Quorvel

/** The splash's logo with its accent shadow, 10 pixels down. */
Item {
    objectName: "splash-logo"
    Repeater {
        model: 3
        delegate: Rectangle {
            required property int index
            anchors.fill: parent
            anchors.margins: -(index + 1) * 5
            anchors.topMargin: -(index + 1) * 5 + 10
            anchors.bottomMargin: -(index + 1) * 5 - 10
            radius: 24 + (index + 1) * 5
            color: Theme.alpha(Theme.accent, 0.35 / (index + 3))
        }
    }
    AppLogo { size: 96; radius: 24 }
}
