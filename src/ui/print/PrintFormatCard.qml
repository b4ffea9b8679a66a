import QtQuick
import Quorvel

/** A selectable card with a symbol, a title, a description and a radio mark. */
Pressable {
    id: card
    property string iconName
    property string description
    property bool chosen: false
    implicitHeight: Math.max(76, textColumn.implicitHeight + 28)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.description: description
    Accessible.checked: chosen
    Accessible.onPressAction: card.clicked()

    contentItem: Item {
        Rectangle {
            id: symbol
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 10
            color: Theme.alpha(Theme.accent, Theme.dark ? 0.18 : 0.10)
            Icon { anchors.centerIn: parent; name: card.iconName; size: 22; color: Theme.accent }
        }
        Column {
            id: textColumn
            anchors.left: symbol.right
            anchors.leftMargin: 14
            anchors.right: radio.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Text {
                width: parent.width
                text: card.text
                font.pixelSize: Theme.textLarge - 1
                font.weight: Font.DemiBold
                color: Theme.foreground
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: card.description
                font.pixelSize: 13
                color: Theme.muted
                wrapMode: Text.Wrap
            }
        }
        Rectangle {
            id: radio
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 11
            color: "transparent"
            border.width: 2
            border.color: card.chosen ? Theme.accent : Theme.border
            Rectangle {
                anchors.centerIn: parent
                width: 12
                height: 12
                radius: 6
                color: Theme.accent
                visible: card.chosen
            }
        }
    }
    background: Rectangle {
        radius: Theme.radiusLarge
        color: card.chosen ? Theme.alpha(Theme.accent, Theme.dark ? 0.14 : 0.07)
             : card.hovered ? Theme.mix(Theme.card, Theme.foreground, 0.03) : Theme.card
        border.width: card.chosen ? 2 : 1
        border.color: card.chosen ? Theme.accent : Theme.border
        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: parent.radius + 4
            color: "transparent"
            border.width: 2
            border.color: Theme.alpha(Theme.accent, 0.5)
            visible: card.visualFocus
        }
    }
}
