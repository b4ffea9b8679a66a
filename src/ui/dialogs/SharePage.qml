pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

/**
 * The desktop share page: the share waiting in the share sheet, whose text and files stay in the
 * page's model. A text can be copied or e-mailed; files are saved into Downloads (never
 * overwriting) and can then be opened. Closing the page ends the share.
 */
EditorScaffold {
    id: page
    objectName: "share-page"

    signal copied()
    signal mailed()
    signal saved()

    SharePageModel { id: share }
    Component.onDestruction: share.finish()

    title: qsTr("Share")
    description: share.isFile ? qsTr("Save the file into your Downloads folder, then open it or pass it on.")
                              : qsTr("Copy the text or send it by e-mail.")
    scrolls: true

    function copy() {
        share.copy()
        Dialogs.showToast("share-copied-toast", qsTr("Copied"), "", false)
        page.copied()
    }
    function mail() {
        share.mail()
        page.mailed()
    }
    function save() {
        if (!share.save()) {
            Dialogs.showToast("share-save-failed-toast", qsTr("Not saved"), qsTr("The file could not be written to your Downloads folder."), true)
            return
        }
        Dialogs.showToast("share-saved-toast", qsTr("Saved to Downloads"), share.savedPaths, false)
        page.saved()
    }

    actions: share.isFile
        ? [{ text: qsTr("Open"), variant: "outline", key: "share-open", icon: "external", enabled: share.saved,
             onTriggered: () => share.open() },
           { text: qsTr("Save to Downloads"), variant: "primary", key: "share-save", icon: "download", onTriggered: () => page.save() }]
        : [{ text: qsTr("E-mail"), variant: "outline", key: "share-mail", icon: "mail", onTriggered: () => page.mail() },
           { text: qsTr("Copy"), variant: "primary", key: "share-copy", icon: "copy", onTriggered: () => page.copy() }]

    Column {
        width: parent.width
        spacing: 8
        Card {
            width: parent.width
            visible: !share.isFile
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: share.text
                color: Theme.foreground
                font.pixelSize: 14
                lineHeight: 1.4
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
        Repeater {
            model: share
            delegate: Card {
                id: fileCard
                required property string suggestedName
                required property string mimeType
                width: parent ? parent.width : 0
                Row {
                    spacing: 12
                    Icon { name: "download"; size: 20; color: Theme.accent }
                    Column {
                        Text { text: fileCard.suggestedName; color: Theme.foreground; font.pixelSize: 14; font.weight: Font.DemiBold }
                        Text { text: fileCard.mimeType; color: Theme.muted; font.pixelSize: 12 }
                    }
                }
            }
        }
    }
}
