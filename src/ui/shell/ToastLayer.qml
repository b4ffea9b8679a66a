pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

/**
 * The layer on which toasts appear, newest at the bottom; each stays four seconds, or as long as
 * it was given. A toast with an action (for example "Undo") shows it as a button on its right and
 * stays longer while the pointer rests on it or the button has the focus: F6 takes the focus to the newest
 * such button (and F6 there brings it back), and Ctrl+Z runs the newest undo while it shows.
 * While a page with footer buttons is open the toasts sit above those buttons.
 */
Item {
    id: layer
    property var _actions: ({})
    property int _nextAction: 1
    /** Ids of the shown toasts whose action takes something back (Ctrl+Z runs the newest). */
    property var _undoIds: []
    /** Where the focus was before F6 took it to a toast; it goes back there afterwards. */
    property Item _returnFocus: null
    /** How far the toasts stay above the window's bottom edge: clear of an open page's buttons. */
    readonly property real bottomInset: 28 + (Dialogs.host ? Dialogs.host.footerHeight : 0)

    function show(key: string, title: string, text: string, destructive: bool) {
        showWithAction(key, title, text, destructive, "", null, 4000, false)
    }

    /**
     * `action` runs once when its button is tapped; the toast closes then. `undo`: the action takes
     * back what the toast reports, and Ctrl+Z runs it too.
     */
    function showWithAction(key: string, title: string, text: string, destructive: bool,
                            actionLabel: string, action: var, duration: int, undo: bool) {
        const id = _nextAction++
        if (typeof action === "function") {
            _actions[id] = action
            if (undo === true)
                _undoIds = _undoIds.concat([id])
        }
        // The toast's file is read with the first toast.
        if (!toastRepeater.delegate)
            toastRepeater.delegate = Qt.createComponent("Toast.qml")
        toastModel.append({ toastKey: key, toastTitle: title, toastText: text, toastDestructive: destructive,
                            toastActionLabel: actionLabel, toastActionId: id, toastDuration: duration })
    }

    function _close(index: int, actionId: int) {
        delete _actions[actionId]
        _undoIds = _undoIds.filter(id => id !== actionId)
        // A toast that goes while it has the focus hands it back to where it came from.
        let hadFocus = false
        for (let i = 0; i < toastColumn.children.length; ++i)
            if (toastColumn.children[i].toastActionId === actionId)
                hadFocus = toastColumn.children[i].focusInside === true
        toastModel.remove(index)
        if (hadFocus)
            _restoreFocus()
    }

    function _indexOf(actionId: int): int {
        for (let i = 0; i < toastModel.count; ++i)
            if (toastModel.get(i).toastActionId === actionId)
                return i
        return -1
    }

    function _restoreFocus() {
        const back = _returnFocus
        _returnFocus = null
        if (back && back.visible)
            back.forceActiveFocus(Qt.TabFocusReason)
    }

    /** F6: to the newest toast's action button, or back from it. */
    function toggleFocus() {
        const focus = layer.Window.activeFocusItem
        for (let p = focus; p; p = p.parent)
            if (p === layer) {
                _restoreFocus()
                return
            }
        for (let i = toastColumn.children.length - 1; i >= 0; --i) {
            const toast = toastColumn.children[i]
            if (toast.actionButton && toast.actionButton.visible) {
                _returnFocus = focus
                toast.actionButton.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    /** Ctrl+Z: runs the newest shown undo. */
    function undoLatest() {
        if (_undoIds.length === 0)
            return
        const id = _undoIds[_undoIds.length - 1]
        const index = _indexOf(id)
        if (index >= 0)
            _act(index, id)
    }

    Shortcut {
        sequence: "F6"
        enabled: toastModel.count > 0
        onActivated: layer.toggleFocus()
    }
    Shortcut {
        sequences: ["Ctrl+Z", "Meta+Z"]
        enabled: layer._undoIds.length > 0
        onActivated: layer.undoLatest()
    }

    function _act(index: int, actionId: int) {
        const action = _actions[actionId]
        _close(index, actionId)
        if (action)
            action()
    }

    ListModel { id: toastModel }

    Column {
        id: toastColumn
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: layer.bottomInset
        spacing: 8

        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.animation }
            NumberAnimation { property: "y"; from: layer.height; duration: Theme.animation; easing.type: Easing.OutCubic }
        }
        move: Transition { NumberAnimation { property: "y"; duration: Theme.animation; easing.type: Easing.OutCubic } }

        Repeater {
            id: toastRepeater
            model: toastModel
            // Set with the first toast (see `showWithAction`).
            delegate: null
        }
    }
}
