import QtQuick

/** The "Demo" mark of a run against the built-in simulated controller. */
Rectangle {
    objectName: "demo-badge"
    implicitHeight: 24
    implicitWidth: demoText.implicitWidth + 20
    radius: 12
    color: Theme.alpha(Theme.warning, 0.16)
    Accessible.role: Accessible.StaticText
    Accessible.name: demoText.text
    Text {
        id: demoText
        anchors.centerIn: parent
        text: qsTr("Demo")
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.warningText
    }
}
