import QtQuick
import Quorvel
import QuorvelServices

/**
 * Routes by the state's screen and turns a published error, a refused write and a certificate
 * warning into the error alert, the "Not saved" toast and the certificate dialog.
 */
Item {
    id: home
    objectName: "home-screen"
    property bool mounted: true

    Component.onCompleted: Qt.callLater(Bridge.loadSettings)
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
                Bridge.trustNewCertificate()
            else
                Bridge.dismissCertificateWarning()
        })
    }

    Connections {
        target: Bridge
        function onErrorChanged() {
            if (!Bridge.hasError || Bridge.setupActive)
                return
            // Keep the published text: an operation may clear the error again before the frame ends.
            const message = Bridge.errorText
            home.later(() => home.showError(message))
            Bridge.clearError()
        }
        function onSaveFailedChanged() {
            if (!Bridge.saveFailed)
                return
            home.later(home.showNotSaved)
            Bridge.clearSaveNotice()
        }
        function onNotSaved() {
            home.later(home.showNotSaved)
        }
        function onCertificateWarningChanged() {
            const warning = Bridge.certificateWarning
            if (warning.host === undefined)
                return
            home.later(() => home.showCertificateWarning(warning))
        }
    }

    Loader {
        id: route
        objectName: "home-route"
        anchors.fill: parent
        sourceComponent: Bridge.screen === "home" ? homeShell
                       : Bridge.screen === "addController" ? addController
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
                model: [App.setupIdentity]
                delegate: AddControllerScreen {
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                }
            }
        }
    }
    Component {
        id: homeShell
        HomeShell {}
    }
}
