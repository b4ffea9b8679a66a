import QtQuick
import Quorvel

/** The licence of the application or of one library it ships with, as plain text. */
EditorScaffold {
    id: page
    objectName: "licence-page"
    property string name
    property string licence
    property string text
    title: name
    description: licence
    scrolls: true

    TextEdit {
        objectName: "licence-text"
        width: parent.width
        text: page.text
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font.family: "monospace"
        font.pixelSize: 12
        color: Theme.foreground
        selectionColor: Theme.alpha(Theme.accent, 0.35)
        selectedTextColor: Theme.foreground
    }
}
