pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    visible: false
    title: "Quorvel for UniFi"

    Label {
        anchors.centerIn: parent
        text: qsTr("Quorvel")
    }
}
