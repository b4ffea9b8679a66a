import QtQuick
import Quorvel
import QuorvelServices

/** A label over a fingerprint in a monospaced font; tapping it copies the fingerprint. */
Column {
    id: row
    property string label
    property string fingerprint
    property string key
    spacing: 3

    Text {
        text: row.label
        font.pixelSize: 11
        color: Theme.muted
    }
    Rectangle {
        width: parent.width
        height: value.implicitHeight + 16
        radius: Theme.radiusSmall
        color: area.containsMouse ? Theme.mutedBackground : Theme.alpha(Theme.mutedBackground, 0.6)
        border.color: Theme.border
        Text {
            id: value
            objectName: row.key
            anchors.fill: parent
            anchors.margins: 8
            text: row.fingerprint.length > 0 ? row.fingerprint : qsTr("(none)")
            font.family: Theme.monoFamily
            font.pixelSize: 11
            color: Theme.foreground
            wrapMode: Text.WrapAnywhere
            Accessible.role: Accessible.Button
            Accessible.name: row.label + ": " + text
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                Bridge.copyText(row.fingerprint)
                Dialogs.showToast("fingerprint-copied-toast", qsTr("Copied"), "", false)
            }
        }
    }
}
