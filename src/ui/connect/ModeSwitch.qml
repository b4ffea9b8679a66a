import QtQuick
import Quorvel

/** The connection type: "Controller" or "Via proxy"; `changeRequested(proxy)` reports a tap. */
Rectangle {
    id: control
    property bool proxyMode: false
    signal changeRequested(bool proxy)

    implicitHeight: 50
    implicitWidth: 300
    radius: Theme.radius
    color: Theme.mutedBackground
    Accessible.role: Accessible.PageTabList

    Rectangle {
        id: highlight
        y: 3
        width: (control.width - 6) / 2
        height: control.height - 6
        x: 3 + (control.proxyMode ? width : 0)
        radius: Theme.radius - 3
        color: Theme.card
        border.width: 1
        border.color: Theme.border
        Behavior on x { NumberAnimation { duration: Theme.animationFast; easing.type: Easing.OutCubic } }
    }

    Row {
        anchors.fill: parent
        anchors.margins: 3
        Repeater {
            model: [
                { key: "mode-controller", proxy: false, icon: "router", label: qsTr("Controller") },
                { key: "mode-proxy", proxy: true, icon: "shield", label: qsTr("Via proxy") }
            ]
            delegate: Pressable {
                id: segment
                required property var modelData
                readonly property bool current: control.proxyMode === modelData.proxy
                objectName: modelData.key
                width: (control.width - 6) / 2
                height: Math.max(44, parent.height)
                text: modelData.label
                hoverEnabled: true
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: current
                Accessible.selected: current
                onClicked: control.changeRequested(modelData.proxy)
                contentItem: ButtonLabel {
                    iconName: segment.modelData.icon
                    text: segment.text
                    color: segment.current ? Theme.foreground : Theme.muted
                    font.pixelSize: 14
                    font.weight: segment.current ? Font.Bold : Font.Medium
                }
            }
        }
    }
}
