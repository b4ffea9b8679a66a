import QtQuick
import Quorvel

/**
 * Asks before vouchers are revoked: the title, the message beneath it, "Cancel" and the
 * destructive "Revoke". Closes with true only for "Revoke"; any other way out counts as false.
 */
EditorScaffold {
    id: dialog
    objectName: "revoke-confirm"
    property string message
    description: message
    actions: [
        { text: qsTr("Cancel"), variant: "outline", key: "confirm-cancel", onTriggered: () => dialog.close(false) },
        { text: qsTr("Revoke"), variant: "destructive", key: "confirm-revoke", onTriggered: () => dialog.close(true) }
    ]
    Keys.onReturnPressed: dialog.close(true)
    Keys.onEnterPressed: dialog.close(true)
}
