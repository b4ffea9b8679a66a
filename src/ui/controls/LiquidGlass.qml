import QtQuick

/**
 * A frosted panel: a translucent, vertically graded tint, a hairline border, a soft shadow and
 * a highlight along the top edge. Cheap enough for the software renderer.
 */
Item {
    id: glass
    default property alias content: holder.data
    property real radius: 18
    property color tint: Theme.background
    property color borderColor: Theme.alpha(Theme.border, 0.9)
    property real padding: 8

    implicitHeight: holder.childrenRect.height + 2 * padding

    // Shadow: a few widening, fading outlines 8 pixels down.
    Repeater {
        model: 4
        delegate: Rectangle {
            required property int index
            anchors.fill: parent
            anchors.margins: -(index + 1) * 3
            anchors.topMargin: -(index + 1) * 3 + 8
            anchors.bottomMargin: -(index + 1) * 3 - 8
            radius: glass.radius + (index + 1) * 3
            color: Qt.rgba(0, 0, 0, 0.12 / (index + 2))
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        border.width: 1
        border.color: glass.borderColor
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.alpha(glass.tint, 0.55 + 0.4) }
            GradientStop { position: 0.5; color: Theme.alpha(glass.tint, 0.45 + 0.42) }
            GradientStop { position: 1; color: Theme.alpha(glass.tint, 0.39 + 0.44) }
        }
    }
    Rectangle {
        anchors.top: parent.top
        anchors.topMargin: 1
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * glass.radius
        height: 1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, Theme.dark ? 0.25 : 0.55) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.topMargin: glass.padding
        anchors.bottomMargin: glass.padding
    }
}
