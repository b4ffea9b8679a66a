import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * Adds an existing network by hand. Closes with { ssid, password } on Add (always enabled;
 * a blank name is ignored by the store) and without a result on Cancel.
 */
EditorScaffold {
    id: dialog
    objectName: "wifi-add-dialog"
    title: qsTr("Add network")
    description: qsTr("Save an existing WiFi network locally for sharing. This does not create a network on the controller.")
    actions: [
        { text: qsTr("Cancel"), variant: "outline", key: "wifi-add-cancel", onTriggered: function () { dialog.close(undefined) } },
        { text: qsTr("Add"), variant: "primary", key: "wifi-add-save", onTriggered: function () { dialog.add() } }
    ]

    function add() {
        dialog.close({ ssid: ssid.text.trim(), password: password.text })
    }

    Component.onCompleted: ssid.forceActiveFocus()

    ColumnLayout {
        width: parent.width
        spacing: 16
        AppTextField {
            id: ssid
            objectName: "wifi-add-ssid"
            Layout.fillWidth: true
            placeholderText: qsTr("Network name (SSID)")
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeyNext
            onAccepted: password.focusInput()
        }
        WifiPasswordField {
            id: password
            Layout.fillWidth: true
            key: "wifi-add-password"
        }
    }
}
