import QtQuick
import Quorvel

/** An entry of the desktop side panel: icon, 10 pixels, label; the current one is shaded. */
Pressable {
    id: entry
    property string iconName
    property bool current: false
    width: parent ? parent.width : 200
    implicitHeight: 38
    ringMargin: 0
    hoverEnabled: true
    Accessible.name: text
    Accessible.checked: current

    contentItem: Row {
        leftPadding: 10
        spacing: 10
        opacity: entry.enabled ? 1 : 0.5
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: entry.iconName
            size: 19
            color: entry.current ? Theme.accent : Theme.muted
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: entry.width - 50
            // Controller names may be long: they may end in an ellipsis.
            property bool mayElide: true
            text: entry.text
            font.pixelSize: 14
            font.weight: entry.current ? Font.Medium : Font.Normal
            color: Theme.foreground
            elide: Text.ElideRight
        }
    }
    background: Rectangle {
        radius: 5
        color: Theme.alpha(Theme.foreground, entry.current ? 0.065 : entry.hovered ? 0.035 : 0)
    }
}
