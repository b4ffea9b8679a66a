import QtQuick
import Quorvel
import QuorvelServices

/**
 * The desktop share page. `contents` holds { text, subject, files }, each file as
 * { bytes, mimeType, suggestedName }. A text can be copied or e-mailed; files are saved into
 * Downloads (never overwriting) and can then be opened.
 */
EditorScaffold {
    id: page
    objectName: "share-page"
    property var contents: ({})
    readonly property var files: contents.files || []
    readonly property bool isFile: files.length > 0
    property var savedPaths: []

    signal copied()
    signal mailed()
    signal saved(var paths)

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
        const paths = []
        for (const file of page.files) {
            const path = Bridge.saveToDownloads(file.bytes, file.mimeType || "", file.suggestedName || "")
            if (path.length === 0) {
                Dialogs.showToast("share-save-failed-toast", qsTr("Not saved"), qsTr("The file could not be written to your Downloads folder."), true)
                return
            }
            paths.push(path)
        }
        page.savedPaths = paths
        Dialogs.showToast("share-saved-toast", qsTr("Saved to Downloads"), paths.join("\n"), false)
        page.saved(paths)
    }

    actions: isFile
        ? [{ text: qsTr("Open"), variant: "outline", key: "share-open", icon: "external", enabled: savedPaths.length > 0,
             onTriggered: () => { for (const path of page.savedPaths) Bridge.openFile(path) } },
           { text: qsTr("Save to Downloads"), variant: "primary", key: "share-save", icon: "download", onTriggered: () => page.save() }]
        : [{ text: qsTr("E-mail"), variant: "outline", key: "share-mail", icon: "mail", onTriggered: () => page.mail() },
           { text: qsTr("Copy"), variant: "primary", key: "share-copy", icon: "copy", onTriggered: () => page.copy() }]

    Column {
        width: parent.width
        spacing: 8
        Card {
            width: parent.width
            visible: !page.isFile
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: page.contents.text || ""
                color: Theme.foreground
                font.pixelSize: 14
                lineHeight: 1.4
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
        Repeater {
            model: page.files
            delegate: Card {
                required property var modelData
                width: parent ? parent.width : 0
                Row {
                    spacing: 12
                    Icon { name: "download"; size: 20; color: Theme.accent }
                    Column {
                        Text { text: modelData.suggestedName; color: Theme.foreground; font.pixelSize: 14; font.weight: Font.DemiBold }
                        Text { text: modelData.mimeType; color: Theme.muted; font.pixelSize: 12 }
                    }
                }
            }
        }
    }
}
