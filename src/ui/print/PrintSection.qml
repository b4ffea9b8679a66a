import QtQuick
import Quorvel

/** A section that opens and closes by its header; `key` names the header. */
Column {
    id: section
    property string key
    property string title
    property bool expanded: false
    default property alias content: holder.data
    spacing: 8

    Pressable {
        id: header
        objectName: section.key
        width: parent.width
        implicitHeight: 48
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        checkable: true
        checked: section.expanded
        text: section.title
        Accessible.role: Accessible.Button
        Accessible.name: text
        onClicked: section.expanded = !section.expanded

        contentItem: Item {
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.right: chevron.left
                anchors.verticalCenter: parent.verticalCenter
                text: header.text
                font.pixelSize: Theme.textBody
                font.weight: Font.DemiBold
                color: Theme.foreground
                elide: Text.ElideRight
            }
            Icon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron"
                size: 16
                rotation: section.expanded ? -90 : 90
                color: Theme.muted
            }
        }
        background: Rectangle {
            radius: Theme.radius
            color: header.hovered ? Theme.mix(Theme.card, Theme.foreground, 0.03) : Theme.card
            border.width: header.visualFocus ? 2 : 1
            border.color: header.visualFocus ? Theme.accent : Theme.border
        }
    }
    Item {
        id: holder
        width: parent.width
        height: childrenRect.height
        visible: section.expanded
    }
}
