import QtQuick
import Quorvel

/** The system's printers, one per line, or how to add one. */
EditorScaffold {
    id: dialog
    objectName: "printers-dialog"
    property var names: []
    title: qsTr("Available printers")
    scrolls: true
    actions: [{ text: "OK", variant: "primary", key: "printers-ok", onTriggered: () => dialog.finished(undefined) }]

    Text {
        objectName: "printers-list"
        width: parent.width
        text: dialog.names.length > 0 ? dialog.names.join("\n")
                                      : qsTr("No system printer found. Add the DYMO in your device's printer settings, then try again.")
        font.pixelSize: Theme.textBody
        lineHeight: 1.5
        color: Theme.foreground
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
