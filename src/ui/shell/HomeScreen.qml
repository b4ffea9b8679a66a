import QtQuick
import Quorvel

/**
 * Routes by the state's screen and turns a published error, a refused write and a certificate
 * warning into the error alert, the "Not saved" toast and the certificate dialog.
 */
Item {
    id: home
    objectName: "home-screen"
    property bool mounted: true

    Component.onCompleted: Qt.callLater(Shell.loadSettings)
    Component.onDestruction: mounted = false

    // Reactions wait for the end of the current turn; each queued one is shown, also when
    // several arrive in the same turn (two refused writes make two toasts).
    property var pending: []
    function later(reaction: var) {
        pending.push(reaction)
        Qt.callLater(home.flush)
    }
    function flush() {
        const due = pending
        pending = []
        for (const reaction of due)
            reaction()
    }

    function showError(message: string) {
        if (!mounted)
            return
        Dialogs.showErrorAlert(message, null)
    }
    function showNotSaved() {
        if (!mounted)
            return
        Dialogs.showToast("save-failed-toast", qsTr("Not saved"),
                          qsTr("The keystore refused the write. The change works for now, but it will be gone the next time you open the app."),
                          true)
    }
    function showCertificateWarning(warning: var) {
        if (!mounted)
            return
        Dialogs.showCertificateWarning(warning.expected, warning.host, warning.presented, function (trusted) {
            if (trusted)
                Shell.trustNewCertificate()
            else
                Shell.dismissCertificateWarning()
        })
    }

    Connections {
        target: Shell
        function onErrorChanged() {
            if (!Shell.hasError || Shell.setupIdentity !== 0)
                return
            // Keep the published text: an operation may clear the error again before the frame ends.
            const message = Shell.errorText
            home.later(() => home.showError(message))
            Shell.clearError()
        }
        function onSaveFailedChanged() {
            if (!Shell.saveFailed)
                return
            home.later(home.showNotSaved)
            Shell.clearSaveNotice()
        }
        function onCertificateWarningChanged() {
            const warning = Shell.certificateWarning
            if (warning.host === undefined)
                return
            home.later(() => home.showCertificateWarning(warning))
        }
    }

    // A finished connection attempt is heard: "Connected to …".
    ConnectionNoticeModel {
        id: connectionNotice
        onConnected: (message) => connectedAnnouncer.say(message)
    }
    LiveAnnouncer {
        id: connectedAnnouncer
        objectName: "connected-announcer"
    }

    Loader {
        id: route
        objectName: "home-route"
        anchors.fill: parent
        sourceComponent: Shell.screen === "home" ? homeShell
                       : Shell.screen === "addController" ? addController
                       : connect
    }

    Component {
        id: connect
        OnboardingGate {}
    }
    Component {
        id: addController
        // A new setup starts a fresh wizard: the repeater rebuilds its page when the identity changes.
        Item {
            Repeater {
                model: [Shell.setupIdentity]
                delegate: Loader {
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    focus: true
                    source: "AddControllerScreen.qml"
                }
            }
        }
    }
    Component {
        id: homeShell
        Loader { focus: true; source: "HomeShell.qml" }
    }
}
