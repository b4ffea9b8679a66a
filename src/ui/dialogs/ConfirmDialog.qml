import QtQuick
import Quorvel

/**
 * Asks before a destructive action: the title, the message beneath it, "Cancel" and the
 * destructive `confirmText` button. "Cancel" has the focus when the dialog opens, so Enter right
 * away cancels; the destructive button is reached with Tab. Closes with true only for that
 * button; any other way out counts as false.
 */
EditorScaffold {
    id: dialog
    objectName: "confirm-dialog"
    property string message
    property string confirmText: qsTr("Delete")
    property string confirmKey: "confirm-accept"
    description: message
    focusKey: "confirm-cancel"
    actions: [
        { text: qsTr("Cancel"), variant: "outline", key: "confirm-cancel", onTriggered: () => dialog.close(false) },
        { text: dialog.confirmText, variant: "destructive", key: dialog.confirmKey, onTriggered: () => dialog.close(true) }
    ]
}
