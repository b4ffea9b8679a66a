import QtQuick
import Quorvel
import QuorvelServices

/** Everything inside the window: the gated screens, the page layer and the toasts. */
Item {
    id: content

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

    // A removed profile or controller can be put back for a few seconds, wherever it was removed.
    Connections {
        target: ProfileActions
        function onUndoOffered(token: int, kind: string, name: string) {
            Dialogs.showActionToast("undo-toast",
                                    kind === "controller" ? qsTr("Controller removed") : qsTr("Profile removed"),
                                    qsTr("Undo"), () => ProfileActions.undo(token), ProfileActions.undoDuration)
        }
    }
}
