import QtQuick
import Quorvel

/** Asks whether to trust a controller's changed certificate; closes with true only for "Trust anyway". */
EditorScaffold {
    id: warning
    objectName: "cert-warning"
    property string expected
    property string hostName
    property string presented
    title: qsTr("This controller changed its certificate")
    description: warning.hostName + qsTr(" is not presenting the certificate it was trusted with. That happens when a console is reinstalled or replaced — but it is also what it looks like when something on the network is pretending to be it.")
                 + "\n\n" + qsTr("If you did not just reinstall this controller, do not continue: your API key would be sent to whatever answered.")
    scrolls: true
    closeAction: () => warning.finished(false)
    actions: [
        { text: qsTr("Cancel"), variant: "outline", key: "cert-warning-cancel", onTriggered: () => warning.finished(false) },
        { text: qsTr("Trust anyway"), variant: "destructive", key: "cert-warning-trust", onTriggered: () => warning.finished(true) }
    ]

    Column {
        width: parent.width
        topPadding: -12
        spacing: 6
        FingerprintRow {
            width: parent.width
            label: qsTr("Trusted")
            fingerprint: warning.expected
            key: "cert-warning-trusted"
        }
        FingerprintRow {
            width: parent.width
            label: qsTr("Presented now")
            fingerprint: warning.presented
            key: "cert-warning-presented"
        }
    }
}
