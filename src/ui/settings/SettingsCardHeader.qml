import QtQuick
import QtQuick.Layouts
import Quorvel

/** A settings card's icon, title and muted explanation, with room for a control on the right. */
RowLayout {
    id: header
    property string iconName
    property string title
    property string description
    default property alias trailing: trailingHolder.data
    spacing: 14

    Rectangle {
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        Layout.alignment: Qt.AlignTop
        radius: 10
        color: Theme.alpha(Theme.accent, Theme.dark ? 0.2 : 0.1)
        Icon { anchors.centerIn: parent; name: header.iconName; size: 20; color: Theme.accent }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Text {
            Layout.fillWidth: true
            text: header.title
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.foreground
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            visible: text.length > 0
            text: header.description
            font.pixelSize: 13
            lineHeight: 1.3
            color: Theme.muted
            wrapMode: Text.Wrap
        }
    }
    Item {
        id: trailingHolder
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 4
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        visible: children.length > 0
    }
}
