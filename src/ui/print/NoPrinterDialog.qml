import QtQuick
import Quorvel

/**
 * Printing found no printer on this computer: says so instead of an empty system dialog and
 * offers the PDF. Finishes with "pdf" when the user chose to save the PDF.
 */
EditorScaffold {
    id: dialog
    objectName: "no-printer-dialog"
    property string message
    title: qsTr("No printer")
    scrolls: true
    focusKey: "no-printer-save-pdf"
    actions: [
        { text: qsTr("Close"), variant: "ghost", key: "no-printer-close", onTriggered: () => dialog.finished(undefined) },
        { text: qsTr("Save PDF instead"), variant: "primary", key: "no-printer-save-pdf", icon: "share",
          onTriggered: () => dialog.finished("pdf") }
    ]

    Column {
        width: parent.width
        spacing: 10
        Text {
            objectName: "no-printer-message"
            width: parent.width
            text: dialog.message
            font.pixelSize: Theme.textBody
            font.weight: Font.DemiBold
            color: Theme.foreground
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: qsTr("Add a printer in the system settings, or save the PDF and print it elsewhere.")
            font.pixelSize: Theme.textBody
            lineHeight: 1.4
            color: Theme.muted
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
