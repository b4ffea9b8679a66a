import QtQuick
import QtQuick.Layouts
import Quorvel

/** A tappable row of a settings card: icon, title, muted subtitle and a trailing mark. */
Pressable {
    id: row
    property string iconName
    property string subtitle
    /** "chevron" for a page inside the app, "external" for the browser or the mail program. */
    property string trailingIcon: "chevron"
    implicitHeight: Math.max(60, content.implicitHeight + 20)
    hoverEnabled: true
    ringMargin: 0
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: subtitle
    Accessible.onPressAction: row.clicked()

    background: Rectangle {
        radius: Theme.radius
        color: row.hovered ? Theme.mix(Theme.card, Theme.foreground, 0.04) : "transparent"
    }
    contentItem: RowLayout {
        id: content
        spacing: 14
        Rectangle {
            Layout.leftMargin: 4
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 9
            color: Theme.mutedBackground
            Icon { anchors.centerIn: parent; name: row.iconName; size: 18; color: Theme.foreground }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: row.text
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Theme.foreground
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: row.subtitle
                font.pixelSize: 12
                color: Theme.muted
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Icon {
            Layout.rightMargin: 6
            name: row.trailingIcon
            size: 16
            color: Theme.muted
        }
    }
}
