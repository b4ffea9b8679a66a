import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * Imports a profile from its link: the text is read as a share code; one that cannot be read
 * says why under the field and the dialog stays open with the text as it was.
 */
EditorScaffold {
    id: dialog
    objectName: "paste-profile-dialog"
    /** The link the dialog opens with (for example one the desktop was asked to open). */
    property string text
    property string error
    title: qsTr("Paste profile link")
    scrolls: true
    actions: [{ text: qsTr("Import profile"), variant: "primary", key: "paste-profile-add", onTriggered: () => dialog.importCode() }]

    function importCode() {
        const problem = ProfileActions.importShareCode(field.text, Root.language)
        dialog.error = problem
        if (problem.length === 0)
            dialog.close(true)
    }

    Column {
        width: parent.width
        spacing: 10
        AppTextField {
            id: field
            objectName: "paste-profile-field"
            width: parent.width
            focus: true
            text: dialog.text
            invalid: dialog.error.length > 0
            placeholderText: "quorvel://profile?…"
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onAccepted: dialog.importCode()
        }
        Text {
            objectName: "paste-profile-error"
            width: parent.width
            visible: dialog.error.length > 0
            text: dialog.error
            color: Theme.destructive
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
}
