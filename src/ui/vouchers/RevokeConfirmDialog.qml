import QtQuick
import Quorvel

/**
 * Asks before vouchers are revoked: the title, the message beneath it, "Cancel" (focused) and the
 * destructive "Revoke". Closes with true only for "Revoke"; any other way out counts as false.
 */
ConfirmDialog {
    objectName: "revoke-confirm"
    confirmText: qsTr("Revoke")
    confirmKey: "confirm-revoke"
}
