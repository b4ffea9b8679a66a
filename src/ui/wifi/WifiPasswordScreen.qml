import QtQuick
import Quorvel

/**
 * Stores a network's existing password in this app. Closes with the input's text on Save
 * (an empty text deletes the stored copy) and without a result on Cancel.
 */
EditorScaffold {
    id: screen
    objectName: "wifi-password-screen"
    property string networkName
    property string initialText
    title: networkName
    description: qsTr("Save the existing WiFi password locally for QR codes and sharing. This does not change the controller password. Leave empty to delete the local copy.")
    actions: [
        { text: qsTr("Cancel"), variant: "ghost", key: "wifi-setpass-cancel", onTriggered: function () { screen.close(undefined) } },
        { text: qsTr("Save"), variant: "primary", key: "wifi-setpass-save", onTriggered: function () { screen.save() } }
    ]

    function save() {
        screen.close(field.text)
    }

    Component.onCompleted: field.focusInput()

    WifiPasswordField {
        id: field
        width: parent.width
        key: "wifi-setpass-input"
        text: screen.initialText
        onSubmitted: screen.save()
    }
}
