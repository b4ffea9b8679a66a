import QtQuick
import Quorvel

/** Stands for a page that is not built yet: its title and a short note. */
Item {
    id: page
    property string heading
    implicitHeight: 160

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        spacing: 10
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.heading
            font.pixelSize: 24
            font.weight: Font.Bold
            color: Theme.foreground
            wrapMode: Text.Wrap
        }
    }
}
