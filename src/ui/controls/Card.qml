import QtQuick

/** A raised surface with a soft border; content goes inside with `padding` around it. */
Rectangle {
    id: card
    default property alias content: holder.data
    property real padding: Theme.space4
    color: Theme.card
    radius: Theme.radiusLarge
    border.color: Theme.border
    border.width: 1
    implicitHeight: holder.childrenRect.height + 2 * padding
    implicitWidth: holder.childrenRect.width + 2 * padding

    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
