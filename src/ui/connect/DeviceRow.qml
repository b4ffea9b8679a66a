import QtQuick
import QtQuick.Layouts
import Quorvel

/** A device found by the scan: router symbol, label and address; the whole row is the tap target. */
Pressable {
    id: row
    /** { address, name, model, label } */
    property var device: ({})
    property bool selected: false

    objectName: "discovered-" + (device.address || "")
    implicitHeight: 56
    ringMargin: 0
    hoverEnabled: true
    Accessible.name: (device.label || "") + ", " + (device.address || "")
    Accessible.checkable: true
    Accessible.checked: selected

    background: Rectangle {
        radius: Theme.radius
        color: row.selected ? Theme.alpha(Theme.accent, Theme.dark ? 0.16 : 0.08)
             : row.hovered ? Theme.mix(Theme.card, Theme.foreground, 0.03) : Theme.card
        border.width: row.selected ? 1.5 : 1
        border.color: row.selected ? Theme.accent : Theme.border
    }
    contentItem: RowLayout {
        spacing: 12
        Icon {
            Layout.leftMargin: 14
            name: "router"
            size: 20
            color: row.selected ? Theme.accent : Theme.muted
        }
        Text {
            Layout.fillWidth: true
            text: row.device.label || ""
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.foreground
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            Layout.rightMargin: row.selected ? 0 : 14
            text: row.device.address || ""
            font.pixelSize: 12
            color: Theme.muted
        }
        Icon {
            Layout.rightMargin: 14
            visible: row.selected
            name: "check"
            size: 18
            color: Theme.accent
        }
    }
}
