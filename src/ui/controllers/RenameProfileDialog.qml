import QtQuick
import QtQuick.Layouts
import Quorvel

/** Renames a profile: the name trimmed; a blank name keeps the dialog open. */
EditorScaffold {
    id: dialog
    objectName: "rename-profile-dialog"
    property string profileId
    property string name
    title: qsTr("Profile name")
    scrolls: true
    actions: [{ text: qsTr("Save"), variant: "primary", key: "rename-profile-confirm", onTriggered: () => dialog.save() }]

    function save() {
        const trimmed = field.text.trim()
        if (trimmed.length === 0)
            return
        ProfileActions.rename(dialog.profileId, trimmed)
        dialog.close(trimmed)
    }

    AppTextField {
        id: field
        objectName: "rename-profile-field"
        width: parent.width
        focus: true
        text: dialog.name
        placeholderText: qsTr("e.g. Müller GmbH")
        onAccepted: dialog.save()
        Component.onCompleted: selectAll()
    }
}
