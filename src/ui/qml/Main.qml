import QtQuick
import QtQuick.Controls
import Quorvel
import QuorvelServices

ApplicationWindow {
    id: window
    visible: false
    title: Root.title
    color: Theme.background
    palette.highlight: Theme.accent
    palette.window: Theme.background
    palette.windowText: Theme.foreground
    palette.base: Theme.card
    palette.text: Theme.foreground
    palette.toolTipBase: Theme.dark ? "#1E293B" : "#0F172A"
    palette.toolTipText: "#F8FAFC"
    font.pixelSize: 14

    /** Shows a toast; `destructive` gives it the warning colours. */
    function showToast(key: string, title: string, text: string, destructive: bool) {
        toasts.show(key, title, text, destructive)
    }

    Component.onCompleted: {
        Dialogs.host = dialogHost
        Dialogs.toasts = toasts
    }

    BiometricGate {
        anchors.fill: parent
    }

    DialogHost {
        id: dialogHost
        anchors.fill: parent
        z: 50
    }

    ToastLayer {
        id: toasts
        anchors.fill: parent
        z: 100
    }

    Connections {
        target: Bridge
        function onShareRequested(contents) { Dialogs.showSharePage(contents, function () { Bridge.finishShare() }) }
    }
}
