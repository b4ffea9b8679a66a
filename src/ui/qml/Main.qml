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

    // Pages open above the screens; when the screens lock they close and nothing shows through.
    DialogHost {
        id: dialogHost
        anchors.fill: parent
        z: 50
        visible: Bridge.gate.unlocked
    }
    Connections {
        target: Bridge.gate
        function onChanged() {
            if (!Bridge.gate.unlocked && dialogHost.depth > 0)
                dialogHost.closeAll()
        }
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
