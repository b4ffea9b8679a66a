import QtQuick
import QtQuick.Controls
import Quorvel

/** A plain page that names the screen it stands for. */
Item {
    id: page
    property string heading

    Label {
        anchors.centerIn: parent
        text: page.heading
        font.pixelSize: 28
        font.weight: Font.DemiBold
        color: Root.darkMode ? "#F1F5F9" : "#0F172A"
    }
}
