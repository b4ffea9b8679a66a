import QtQuick
import Quorvel

/** "Something went wrong" with the message as given; closes with "OK" or the close button. */
EditorScaffold {
    id: alert
    objectName: "error-alert"
    property string message
    title: qsTr("Something went wrong")
    description: message
    scrolls: true
    actions: [{ text: "OK", variant: "primary", key: "error-alert-ok", onTriggered: () => alert.finished(undefined) }]
}
