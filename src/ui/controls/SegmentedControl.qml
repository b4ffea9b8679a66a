import QtQuick

/**
 * A row of equally wide options of which one is chosen. `options` is a list of
 * { value, label } maps; `keyPrefix` + value names each segment.
 */
Rectangle {
    id: control
    property var options: []
    property var value
    property string keyPrefix
    signal activated(var value)

    implicitHeight: 40
    implicitWidth: 280
    radius: Theme.radius
    color: Theme.mutedBackground
    border.color: Theme.border
    Accessible.role: Accessible.PageTabList

    Row {
        anchors.fill: parent
        anchors.margins: 3
        Repeater {
            model: control.options
            delegate: Pressable {
                id: segment
                required property var modelData
                readonly property bool current: control.value === modelData.value
                objectName: control.keyPrefix + modelData.value
                width: (control.width - 6) / Math.max(1, control.options.length)
                height: parent.height
                text: modelData.label
                hoverEnabled: true
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                Accessible.checked: current
                onClicked: control.activated(modelData.value)
                contentItem: Text {
                    text: segment.text
                    font.pixelSize: 13
                    font.weight: segment.current ? Font.DemiBold : Font.Medium
                    color: segment.current ? Theme.foreground : Theme.muted
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // A long word ("Netzwerkdrucker" at phone width) gets a smaller type before an ellipsis.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    elide: Text.ElideRight
                }
                background: Rectangle {
                    radius: Theme.radius - 3
                    color: segment.current ? Theme.card : "transparent"
                    border.width: segment.current ? 1 : 0
                    border.color: Theme.border
                    Behavior on color { ColorAnimation { duration: Theme.animationFast } }
                }
            }
        }
    }
}
