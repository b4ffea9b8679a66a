import QtQuick
import Quorvel

/**
 * Everything inside the window: the gated screens, the page layer and the toasts. The two layers
 * show nothing until a page or a toast opens, so the first frame does not wait for them: their
 * files are read on the loader's thread and they are built right after it. A share link handed
 * over meanwhile waits for the page layer.
 */
Item {
    id: content
    /** The page layer, once it is in place. */
    readonly property Item dialogHost: dialogLayer.item

    /** Reads and builds the two layers: after the first frame, or a moment later if none is drawn. */
    function loadLayers() {
        dialogLayer.active = true
        toastLayer.active = true
    }
    Component.onCompleted: Shell.afterFirstFrame(content.Window.window, loadLayers)
    Timer {
        interval: 500
        running: !dialogLayer.active
        onTriggered: content.loadLayers()
    }

    /**
     * A share link from outside opens the import's paste dialog filled with it, once the screens
     * are unlocked and the page layer is in place; the user sees what would be imported and
     * confirms it there.
     */
    function openShareLink() {
        if (!LockGate.unlocked || !content.dialogHost)
            return
        const link = Shell.takeShareLink()
        if (link.length > 0)
            Dialogs.showPasteProfile(link)
    }

    BiometricGate {
        anchors.fill: parent
        // Covered by a page: out of the Tab order and the accessibility tree until it closes.
        visible: !(content.dialogHost && content.dialogHost.covering)
    }

    // Pages open above the screens; when the screens lock they close and nothing shows through.
    Loader {
        id: dialogLayer
        anchors.fill: parent
        z: 50
        visible: LockGate.unlocked
        active: false
        asynchronous: true
        source: "DialogHost.qml"
        onLoaded: {
            Dialogs.host = item
            content.openShareLink()
        }
    }
    Connections {
        target: LockGate
        function onChanged() {
            if (!LockGate.unlocked && content.dialogHost && content.dialogHost.depth > 0)
                content.dialogHost.closeAll()
            content.openShareLink()
        }
    }

    // A control reached with Tab inside a scrolled page scrolls into view.
    Connections {
        target: content.Window.window
        function onActiveFocusItemChanged() {
            // The window's own item: the attached Window.activeFocusItem may not have caught up yet.
            PageFocus.noteFocus(content.Window.window.activeFocusItem)
            // Once the turn's layout is done: a page that just came in may not have placed its
            // controls yet, and would scroll to where its first input was for a moment.
            Qt.callLater(content.revealFocus)
        }
    }
    function revealFocus() {
        const item = content.Window.activeFocusItem
        if (!item)
            return
        for (let p = item.parent; p; p = p.parent) {
            if (p.currentIndex !== undefined && p.contentY !== undefined)
                return // a list keeps its current row in view itself
            if (p.contentY === undefined || p.contentHeight === undefined || p.contentItem === undefined)
                continue
            const top = item.mapToItem(p.contentItem, 0, 0).y
            const bottom = top + item.height
            const margin = 16
            let y = p.contentY
            if (top - margin < y)
                y = top - margin
            else if (bottom + margin > y + p.height)
                y = bottom + margin - p.height
            y = Math.max(p.originY, Math.min(y, p.originY + p.contentHeight - p.height))
            if (y !== p.contentY)
                p.contentY = y
            return
        }
    }
    Loader {
        id: toastLayer
        anchors.fill: parent
        z: 100
        active: false
        asynchronous: true
        source: "ToastLayer.qml"
        onLoaded: {
            item.objectName = "toast-layer"
            Dialogs.toasts = item
        }
    }

    Connections {
        target: Shell
        function onShareRequested() { Dialogs.showSharePage() }
        function onShareLinkReceived() { content.openShareLink() }
    }

    // A removed profile or controller can be put back for a few seconds, wherever it was removed.
    Connections {
        target: ProfileActions
        function onUndoOffered(token: int, kind: string, name: string) {
            Dialogs.showActionToast("undo-toast",
                                    kind === "controller" ? qsTr("Controller removed") : qsTr("Profile removed"),
                                    qsTr("Undo"), () => ProfileActions.undo(token), ProfileActions.undoDuration,
                                    true)
        }
        // An imported share code named a profile this device has: that one opens instead of a copy.
        function onAlreadySaved(name: string) {
            Dialogs.showToast("already-saved-toast", qsTr("Already saved"),
                              qsTr("“%1” is on this device already.").arg(name), false)
        }
    }
}
