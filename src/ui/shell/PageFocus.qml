pragma Singleton
import QtQuick

/**
 * Where the keyboard focus goes when a page comes in (a connection, a tab, the settings closing,
 * a form shown again): to the page's first control, or to the page itself when it has none, and
 * never to the frame around it (the profile rail, the side panel). The ring shows when the user
 * works with the keyboard, that is when the control that had the focus last showed its ring.
 */
QtObject {
    /** The control that took the focus last showed its ring: the user works with the keyboard. */
    property bool keyboard: false
    /** The page that came in last: the focus goes back to it when a page above it leaves nothing to focus. */
    property Item current: null

    /** The window's focus item, as last reported to `noteFocus`. */
    property Item focusItem: null

    /** Keeps `keyboard` and `focusItem` in step with the window's focus. */
    function noteFocus(item: Item) {
        if (watched)
            watched.visibleChanged.disconnect(focusHidden)
        watched = item
        if (item)
            item.visibleChanged.connect(focusHidden)
        focusItem = item
        // The page itself holds the focus while its control is disabled (a reload): still placed.
        if (item !== placed && item !== current)
            placed = null
        // Qt gives the focus back to a placed control when it is enabled again: no sign of the mouse.
        if (!item || item === placed)
            return
        if (item.visualFocus !== undefined)
            keyboard = item.visualFocus === true
        else if (item.focusReason !== undefined) // text inputs
            keyboard = item.focusReason === Qt.TabFocusReason || item.focusReason === Qt.BacktabFocusReason
                       || item.focusReason === Qt.ShortcutFocusReason
    }

    /**
     * The control holding the focus went out of sight (it, or a part of the page around it, was
     * hidden) and nothing took the focus from it: keys would go to a control nobody sees. Once the
     * change has settled, the focus goes to the open page's first control, or to the current page's.
     */
    property Item watched: null
    function focusHidden() {
        if (focusItem && !focusItem.visible)
            Qt.callLater(rescueFocus)
    }
    function rescueFocus() {
        const hidden = focusItem
        if (!hidden || hidden.visible)
            return
        const host = Dialogs.host
        if (host && host.depth > 0) {
            const top = host.pages[host.pages.length - 1].page
            if (!top || !top.visible)
                return
            const target = firstControl(top)
            ;(target ? target : top).forceActiveFocus(keyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
        } else if (current && current.visible) {
            enter(current)
        }
    }

    function isInside(item: Item, ancestor: Item): bool {
        for (let p = item; p; p = p.parent)
            if (p === ancestor)
                return true
        return false
    }

    /** The first control of `page` in Tab order, or null. */
    function firstControl(page: Item): Item {
        const next = page.nextItemInFocusChain(true)
        return next && next !== page && isInside(next, page) ? next : null
    }

    /**
     * Gives the focus to the first control of `page` (or to the control it names as its
     * `entryFocus`), once the page shows. A page open above the screens keeps the focus.
     */
    function enter(page: Item) {
        if (!page)
            return
        current = page
        if (!page.visible) {
            const asked = focusItem
            const once = function () {
                if (!page || page.visibleChanged === undefined) // gone before it showed
                    return
                page.visibleChanged.disconnect(once)
                if (current === page && !movedOn(asked, page))
                    enter(page)
            }
            page.visibleChanged.connect(once)
            return
        }
        // A page open above the screens keeps the focus; a control of this page already has it.
        if ((Dialogs.host && Dialogs.host.depth > 0)
                || (focusItem && focusItem.visible && focusItem !== page && isInside(focusItem, page)))
            return
        place(page)
    }

    /** The control `enter` or `offer` gave the focus to, until the focus goes elsewhere. */
    property Item placed: null

    /** The focus to the control `page` names as its `entryFocus`, or to its first control. */
    function place(page: Item) {
        // A page may name the control it starts on (a form its first input); through loaders too.
        let holder = page
        while (holder.item !== undefined && holder.item !== null && holder.entryFocus === undefined)
            holder = holder.item
        const named = holder.entryFocus !== undefined ? holder.entryFocus : null
        const target = named && named.visible ? named : firstControl(page)
        const reason = keyboard ? Qt.TabFocusReason : Qt.OtherFocusReason
        placed = target ? target : page
        placed.forceActiveFocus(reason)
    }

    /**
     * The page's controls changed (its list came in, say). Unless the user has moved the focus
     * since the page came in, it goes to the page's first control as it is now: a page that took
     * the focus itself for want of a control, or gave it to a control that is no longer its first,
     * shows the ring where the keys will act.
     */
    function offer(page: Item) {
        if (!page || page !== current || !page.visible || (Dialogs.host && Dialogs.host.depth > 0))
            return
        if (focusItem === page || (focusItem !== null && focusItem === placed))
            place(page)
    }

    /** As `enter`, once the current turn of the event loop has finished (the page is laid out). */
    function enterLater(page: Item) {
        const asked = focusItem
        Qt.callLater(function () {
            if (!movedOn(asked, page))
                enter(page)
        })
    }

    /**
     * The user gave the focus to another control since the page was asked for (a click on the
     * frame's drop-down, say): a late page does not take it away again.
     */
    function movedOn(asked: Item, page: Item): bool {
        const now = focusItem
        // A control that went out of sight (a button of the form the page replaces) was no choice.
        const control = now !== null && now.visible && (now.visualFocus !== undefined || now.focusReason !== undefined)
        return control && now !== asked && !isInside(now, page)
    }

    /** Back to the current page's first control, unless the focus is inside it already. */
    function restore() {
        if (current && current.visible)
            enter(current)
    }
}
