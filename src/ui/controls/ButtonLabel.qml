import QtQuick

/** An icon, 8 pixels of space, then the text; centred and only as wide as needed. */
Item {
    id: label
    property string iconName
    property string text
    property color color: Theme.foreground
    property font font
    property real iconSize: 18

    readonly property real iconPart: iconName.length > 0 ? iconSize + (text.length > 0 ? 8 : 0) : 0
    implicitWidth: iconPart + (text.length > 0 ? Math.ceil(metrics.advanceWidth) + 1 : 0)
    implicitHeight: Math.max(textItem.implicitHeight, iconSize)

    TextMetrics {
        id: metrics
        font: label.font
        text: label.text
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: label.iconName.length > 0 && label.text.length > 0 ? 8 : 0
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: label.iconName
            visible: label.iconName.length > 0
            width: visible ? label.iconSize : 0
            size: label.iconSize
            color: label.color
        }
        Text {
            id: textItem
            anchors.verticalCenter: parent.verticalCenter
            text: label.text
            color: label.color
            font: label.font
            // A word too long for the button (a long name in quotes) breaks rather than pushing
            // the icon out past the button's edge.
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            horizontalAlignment: Text.AlignHCenter
            width: Math.min(Math.ceil(metrics.advanceWidth) + 1, Math.max(0, label.width - label.iconPart))
            visible: text.length > 0
        }
    }
}
