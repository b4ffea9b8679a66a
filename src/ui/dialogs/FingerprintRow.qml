import QtQuick
import Quorvel

/** A label over a fingerprint in a monospaced font; tapping it copies the fingerprint. */
Column {
    id: row
    property string label
    property string fingerprint
    property string key
    spacing: 3

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        text: row.label
        font.pixelSize: 11
        color: Theme.muted
    }
    // The fingerprint itself is a button: a press copies it.
    Pressable {
        id: copyButton
        width: parent.width
        implicitHeight: value.implicitHeight + 16
        ringRadius: Theme.radiusSmall
        text: row.fingerprint.length > 0 ? row.fingerprint : qsTr("(none)")
        Accessible.name: row.label + ": " + text
        Accessible.description: qsTr("Copy")
        onClicked: {
            Clipboard.copy(row.fingerprint)
            Dialogs.showToast("fingerprint-copied-toast", qsTr("Fingerprint copied"), "", false)
        }
        background: Rectangle {
            radius: Theme.radiusSmall
            color: copyButton.hovered ? Theme.mutedBackground : Theme.alpha(Theme.mutedBackground, 0.6)
            border.color: Theme.border
        }
        contentItem: Text {
            id: value
            objectName: row.key
            leftPadding: 8
            rightPadding: 8
            text: copyButton.text
            font.family: Theme.monoFamily
            font.pixelSize: 11
            color: Theme.foreground
            wrapMode: Text.WrapAnywhere
            verticalAlignment: Text.AlignVCenter
        }
    }
}
