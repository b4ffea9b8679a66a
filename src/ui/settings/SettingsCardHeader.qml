import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * A settings card's icon and title with room for a control on the right, and under them the
 * muted explanation across the card's full width (beside the control it would be squeezed into a
 * narrow column on a phone, worse in German).
 */
ColumnLayout {
    id: header
    property string iconName
    property string title
    property string description
    default property alias trailing: trailingHolder.data
    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            Layout.alignment: Qt.AlignVCenter
            radius: 10
            color: Theme.alpha(Theme.accent, Theme.dark ? 0.2 : 0.1)
            Icon { anchors.centerIn: parent; name: header.iconName; size: 20; color: Theme.accent }
        }
        Text {
            Layout.fillWidth: true
            // Takes the row's remaining width; sized by its unwrapped text, a wrapped title would
            // settle on the width of its longest line and break again inside it.
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignVCenter
            text: header.title
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.foreground
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item {
            id: trailingHolder
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            visible: children.length > 0
        }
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
