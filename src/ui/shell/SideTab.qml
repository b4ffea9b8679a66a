import QtQuick
import QtQuick.Templates as T
import Quorvel

/**
 * A tab of the desktop side panel, drawn like its other entries (SideEntry): icon, 10 pixels,
 * label, the current one shaded. A tab button, so a screen reader hears a page tab (Qt 6.4 gives
 * a control the role of its class), selected while current. Up and Down move along the panel as
 * they do on its other entries.
 */
T.TabButton {
    id: control
    property string iconName
    property bool current: false
    property Item listRows: null
    property string listColumn: ""
    width: parent ? parent.width : 200
    implicitHeight: 38
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    hoverEnabled: true
    autoExclusive: false
    checked: current
    Accessible.name: text
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.onPressAction: control.clicked()
    AccessibleState { target: control; selected: control.current }
    onToggled: checked = Qt.binding(() => control.current)
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Keys.onUpPressed: (event) => { event.accepted = control.moveInList(false) }
    Keys.onDownPressed: (event) => { event.accepted = control.moveInList(true) }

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

    FocusRing { control: control; margin: 0; controlRadius: 5 }

    contentItem: Row {
        leftPadding: 10
        spacing: 10
        opacity: control.enabled ? 1 : 0.5
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            size: 19
            color: control.current ? Theme.accent : Theme.muted
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: control.width - 50
            text: control.text
            font.pixelSize: 14
            font.weight: control.current ? Font.Medium : Font.Normal
            color: Theme.foreground
            elide: Text.ElideRight
        }
    }
    background: Rectangle {
        radius: 5
        color: Theme.alpha(Theme.foreground, control.current ? 0.065 : control.hovered ? 0.035 : 0)
    }
}
