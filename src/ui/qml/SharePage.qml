import QtQuick
import Quorvel
import QuorvelServices

/**
 * The desktop share page. `contents` holds either { text, subject } or a file as
 * { bytes, mimeType, suggestedName }. A text can be copied or e-mailed; a file is saved into
 * Downloads (never overwriting) and can then be opened.
 */
EditorScaffold {
    id: page
    objectName: "share-page"
    property var contents: ({})
    readonly property bool isFile: contents.bytes !== undefined
    property string savedPath

    signal copied()
    signal mailed()
    signal saved(string path)

    title: qsTr("Share")
    description: isFile ? qsTr("Save the file into your Downloads folder, then open it or pass it on.")
                        : qsTr("Copy the text or send it by e-mail.")
    scrolls: true

    function copy() {
        Bridge.copyText(page.contents.text || "")
        Dialogs.showToast("share-copied-toast", qsTr("Copied"), "", false)
        page.copied()
    }
    function mail() {
        Bridge.sendMail(page.contents.subject || "", page.contents.text || "")
        page.mailed()
    }
    function save() {
        const path = Bridge.saveToDownloads(page.contents.bytes, page.contents.suggestedName || "export")
        if (path.length === 0) {
            Dialogs.showToast("share-save-failed-toast", qsTr("Not saved"), qsTr("The file could not be written to your Downloads folder."), true)
            return
        }
        page.savedPath = path
        Dialogs.showToast("share-saved-toast", qsTr("Saved to Downloads"), path, false)
        page.saved(path)
    }

    actions: isFile
        ? [{ text: qsTr("Open"), variant: "outline", key: "share-open", icon: "external", enabled: savedPath.length > 0, onTriggered: () => Bridge.openFile(page.savedPath) },
           { text: qsTr("Save to Downloads"), variant: "primary", key: "share-save", icon: "download", onTriggered: () => page.save() }]
        : [{ text: qsTr("E-mail"), variant: "outline", key: "share-mail", icon: "mail", onTriggered: () => page.mail() },
           { text: qsTr("Copy"), variant: "primary", key: "share-copy", icon: "copy", onTriggered: () => page.copy() }]

    Card {
        width: parent.width
        Text {
            width: parent.width
            text: page.isFile ? (page.contents.suggestedName || "") + "\n" + (page.contents.mimeType || "")
                              : (page.contents.text || "")
            color: Theme.foreground
            font.pixelSize: 14
            lineHeight: 1.4
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
