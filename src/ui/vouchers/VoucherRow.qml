pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

/**
 * One voucher of the list: in selection mode a selection mark, then name, code, validity line and
 * the insight chips, and a QR or chevron symbol at the end. The whole row takes the tap.
 */
Rectangle {
    id: row
    property string voucherId
    property string formattedCode
    property string displayName
    property string durationLine
    property string guestChip
    property string remainingChip
    property bool expired: false
    property bool selected: false
    property bool selecting: false
    /** The keyboard's current row. */
    property bool current: false

    signal tapped()

    objectName: "voucher-" + voucherId
    implicitHeight: content.implicitHeight + 28
    radius: Theme.radius
    // Selected: a filled, tinted row with a filled mark. The keyboard's current row: the focus ring
    // outside the row. The two never look alike and show together on a selected current row.
    color: row.selected ? Theme.mix(Theme.card, Theme.accent, Theme.dark ? 0.24 : 0.13)
         : area.containsMouse ? Theme.mix(Theme.card, Theme.foreground, 0.03) : Theme.card
    border.width: 1
    border.color: row.selected ? Theme.alpha(Theme.accent, 0.35) : Theme.border

    Accessible.role: row.selecting ? Accessible.CheckBox : Accessible.Button
    Accessible.name: (row.displayName.length > 0 ? row.displayName + ", " : "") + row.formattedCode
                     + (row.durationLine.length > 0 ? ", " + row.durationLine : "")
                     + (row.remainingChip.length > 0 ? ", " + row.remainingChip : "")
    Accessible.checkable: row.selecting
    Accessible.checked: row.selected
    Accessible.onPressAction: row.tapped()
    Accessible.onToggleAction: row.tapped()

    // The keyboard's current row carries the focus ring, outside the row (the list leaves room).
    FocusRing { control: row; shown: row.current }

    MouseArea {
        id: area
        Accessible.ignored: true
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }

    Row {
        id: content
        x: 16
        y: 14
        width: parent.width - 32
        spacing: 12

        // 1. The selection mark.
        Rectangle {
            objectName: "voucher-mark"
            visible: row.selecting
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 11
            color: row.selected ? Theme.accent : "transparent"
            border.width: row.selected ? 0 : 2
            border.color: Theme.alpha(Theme.muted, 0.7)
            Icon {
                anchors.centerIn: parent
                visible: row.selected
                name: "check"
                size: 14
                strokeWidth: 3
                color: Theme.accentForeground
            }
        }

        // 2. Name, code, validity and chips.
        Column {
            id: texts
            width: content.width - (row.selecting ? 34 : 0) - trailing.width - 12
            spacing: 3
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                visible: row.displayName.length > 0
                text: row.displayName
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.muted
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: row.formattedCode
                font.pixelSize: 18
                font.weight: Font.DemiBold
                font.letterSpacing: 1.2
                color: Theme.foreground
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                visible: row.durationLine.length > 0
                text: row.durationLine
                font.pixelSize: 12
                color: Theme.muted
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Flow {
                width: parent.width
                visible: row.guestChip.length > 0 || row.remainingChip.length > 0
                spacing: 6
                topPadding: 4
                InsightChip {
                    visible: row.guestChip.length > 0
                    iconName: "person"
                    text: row.guestChip
                }
                InsightChip {
                    objectName: row.expired ? "voucher-expired-chip" : "voucher-time-chip"
                    visible: row.remainingChip.length > 0
                    iconName: "clock"
                    text: row.remainingChip
                    destructive: row.expired
                }
            }
        }

        // 3. What a tap does.
        Icon {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            name: row.selecting ? "chevron" : "qr"
            size: 20
            color: Theme.muted
        }
    }
}
