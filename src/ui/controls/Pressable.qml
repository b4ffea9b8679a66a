import QtQuick
import QtQuick.Templates as T

/**
 * The base of every button-like control: it takes focus with Tab, Enter and Space press it, a
 * screen reader's press (and toggle) action runs the same click, and the theme's focus ring shows
 * while it has the keyboard focus. `ringMargin` puts the ring outside (positive) or inside.
 */
T.Button {
    id: control
    property real ringMargin: 3
    property real ringRadius: Theme.radius
    property bool ringOnDark: false
    /**
     * The list whose rows this control belongs to: Up and Down move the focus to the control of the
     * same `listColumn` in the row before or after, in reading order, skipping rows without one.
     */
    property Item listRows: null
    property string listColumn: ""
    /** What the control does cannot be taken back: a screen reader says so with its name. */
    property bool destructive: false
    /** What a screen reader hears after the name: unavailable, or that the action destroys. */
    readonly property string stateDescription: !enabled ? qsTr("Unavailable")
                                             : destructive ? qsTr("Destructive action") : ""

    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    hoverEnabled: true
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: text
    // Qt 6.4 tells a screen reader nothing of a disabled Qt Quick control: it says so here.
    Accessible.description: stateDescription
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.onPressAction: control.activate()
    Accessible.onToggleAction: control.activate()
    // Enter presses a button; on a control that is ticked on and off (Space does that) it is left
    // to the page around it, as a desktop dialog leaves it to its default button.
    Keys.onReturnPressed: (event) => { event.accepted = !control.checkable; if (!control.checkable) control.activate() }
    Keys.onEnterPressed: (event) => { event.accepted = !control.checkable; if (!control.checkable) control.activate() }

    Keys.onUpPressed: (event) => { event.accepted = control.moveInList(false) }
    Keys.onDownPressed: (event) => { event.accepted = control.moveInList(true) }
    // In a list: Home and End (also with Ctrl) go to the first and the last row, Page Up and Page
    // Down by a screenful of rows.
    Keys.onPressed: (event) => {
        if (!control.listRows)
            return
        switch (event.key) {
        case Qt.Key_Home: event.accepted = control.jumpInList(-Infinity); break
        case Qt.Key_End: event.accepted = control.jumpInList(Infinity); break
        case Qt.Key_PageUp: event.accepted = control.jumpInList(-control.rowsPerPage()); break
        case Qt.Key_PageDown: event.accepted = control.jumpInList(control.rowsPerPage()); break
        }
    }

    /** Gives the focus to the neighbouring row's control; false when there is none that way. */
    function moveInList(forward) {
        if (!listRows)
            return false
        if (listRows.itemAtIndex !== undefined)
            return moveInView(forward)
        let item = control
        for (let i = 0; i < 1000; ++i) {
            item = item.nextItemInFocusChain(forward)
            // Leaving the list (or coming round to this control again) ends the search.
            if (!item || item === control || !control.isInside(item, control.listRows))
                return false
            if (item.listRows === control.listRows && item.listColumn === control.listColumn
                    && item.visible && item.enabled) {
                item.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return true
            }
        }
        return false
    }

    /**
     * In a list view the rows go by index: off-screen rows are scrolled in first. At either end the
     * key is used up, so the view's own key handling does not move its current row under the focus.
     */
    function moveInView(forward) {
        const view = listRows
        let row = control
        while (row && row.parent !== view.contentItem)
            row = row.parent
        if (!row)
            return false
        let index = view.indexAt(row.x + 1, row.y + 1)
        for (let i = 0; i < 1000 && index >= 0; ++i) {
            index += forward ? 1 : -1
            if (index < 0 || index >= view.count)
                return true
            view.positionViewAtIndex(index, ListView.Contain)
            const target = matchIn(view.itemAtIndex(index))
            if (target) {
                target.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return true
            }
        }
        return false
    }

    /** The rows that fit into the visible height of the list (or of the page that scrolls it). */
    function rowsPerPage() {
        let viewport = listRows
        for (let p = listRows; p; p = p.parent)
            if (p.contentY !== undefined && p.contentItem !== undefined) {
                viewport = p
                break
            }
        const spacing = listRows.spacing !== undefined ? listRows.spacing : 8
        return Math.max(1, Math.floor(Math.min(viewport.height, 2000) / (rowHeight() + spacing)))
    }

    /** The height of this control's row: a row may hold a small button of its column. */
    function rowHeight() {
        let row = control
        if (listRows.itemAtIndex !== undefined) { // a list view: the delegate
            while (row.parent && row.parent !== listRows.contentItem)
                row = row.parent
            return row.parent ? row.height : control.height
        }
        // Elsewhere: the largest item around this control that holds no other control of the list.
        const all = []
        collect(listRows, all)
        while (row.parent && row.parent !== listRows) {
            const up = row.parent
            if (all.some(other => other !== control && isInside(other, up)))
                break
            row = up
        }
        return row.height
    }

    /**
     * Moves the focus by `rows` rows (-Infinity and Infinity: to the first and the last) to the
     * control of the same column; when the row there has none, the nearest one back towards this
     * control. True when the key is used up.
     */
    function jumpInList(rows) {
        if (listRows.itemAtIndex !== undefined) {
            const view = listRows
            let row = control
            while (row && row.parent !== view.contentItem)
                row = row.parent
            if (!row)
                return false
            const from = view.indexAt(row.x + 1, row.y + 1)
            const to = Math.max(0, Math.min(view.count - 1, rows === Infinity ? view.count - 1
                                                          : rows === -Infinity ? 0 : from + rows))
            const back = to > from ? -1 : 1
            for (let index = to; index !== from && index >= 0 && index < view.count; index += back) {
                view.positionViewAtIndex(index, ListView.Contain)
                const target = matchIn(view.itemAtIndex(index))
                if (target) {
                    target.forceActiveFocus(back < 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                    return true
                }
            }
            return true
        }
        const all = []
        collect(listRows, all)
        const from = all.indexOf(control)
        if (from < 0 || all.length === 0)
            return false
        const to = Math.max(0, Math.min(all.length - 1, rows === Infinity ? all.length - 1
                                                     : rows === -Infinity ? 0 : from + rows))
        if (to !== from)
            all[to].forceActiveFocus(to > from ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        return true
    }

    /** The shown, enabled controls of this list and column inside `item`, in reading order. */
    function collect(item, into) {
        if (item.listRows === control.listRows && item.listColumn === control.listColumn
                && item.visible && item.enabled && item.activeFocusOnTab)
            into.push(item)
        if (!item.visible)
            return
        for (let i = 0; i < item.children.length; ++i)
            collect(item.children[i], into)
    }

    /** The control of this list and column in a row (the row itself or one inside it). */
    function matchIn(item) {
        if (!item)
            return null
        if (item.listRows === control.listRows && item.listColumn === control.listColumn
                && item.visible && item.enabled && item !== control)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = matchIn(item.children[i])
            if (found)
                return found
        }
        return null
    }

    function isInside(item, ancestor) {
        for (let p = item; p; p = p.parent)
            if (p === ancestor)
                return true
        return false
    }

    /** What a tap does: toggles a checkable control, then reports the click. */
    function activate() {
        if (!enabled)
            return
        if (checkable) {
            toggle()
            toggled()
        }
        clicked()
    }

    FocusRing {
        control: control
        margin: control.ringMargin
        controlRadius: control.ringRadius
        onDark: control.ringOnDark
    }
}
