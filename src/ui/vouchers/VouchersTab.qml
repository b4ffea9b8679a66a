pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvel

/** The Vouchers tab: the site's vouchers, searched, selected, revoked, printed and exported. */
FocusScope {
    id: tab
    objectName: "vouchers-tab"
    focus: true

    readonly property alias model: vouchers
    readonly property bool pageActive: visible && (!Dialogs.host || Dialogs.host.depth === 0)
    /** Pull to refresh: the indicator stays until the load it started has finished. */
    property bool pulling: false

    VoucherListModel {
        id: vouchers
        objectName: "voucher-list-model"
        onLoadingChanged: if (!loading) tab.pulling = false
        // The header's buttons swap places: the keys stay with the list.
        onSelectingChanged: list.forceActiveFocus()
        onCountChanged: if (list.currentIndex >= count) list.currentIndex = count - 1
        // Opened while its list was loading, the tab held the focus itself: its first control now has it.
        onTotalCountChanged: Qt.callLater(PageFocus.offer, tab)
        onRevoked: (count, message) => Dialogs.showToast("revoked-toast", message, "", false)
    }

    /** Several sites and none chosen: the tab asks for one instead of claiming there are no vouchers. */
    SiteSwitcherModel { id: siteChoice }

    Component.onCompleted: vouchers.startAfterFrame(tab.Window.window)

    // ---- What the controls do ----

    function openRow(row: int) {
        const voucher = vouchers.voucherAt(row)
        if (voucher === undefined)
            return
        if (vouchers.selecting) {
            vouchers.toggle(vouchers.idAt(row))
            return
        }
        // Back to the list only when the sheet closed for good: its revoke button has already
        // opened the confirmation, which keeps the focus.
        Dialogs.showVoucherSheet(voucher, vouchers.canRevoke ? () => tab.confirmRevoke(voucher) : null,
                                 () => { if (!Dialogs.host || Dialogs.host.depth === 0) list.forceActiveFocus() })
    }

    function confirm(title: string, message: string, onConfirmed: var) {
        Dialogs.showScaffoldDialog(confirmDialog, { title: title, message: message }, function (result) {
            list.forceActiveFocus()
            if (result === true)
                onConfirmed()
        })
    }

    function confirmRevoke(voucher: var) {
        confirm(qsTr("Revoke voucher?"),
                qsTr("Code %1 will stop working immediately.").arg(vouchers.formattedCodeOf(voucher)),
                () => vouchers.revoke(voucher))
    }

    function confirmBulkRevoke() {
        const count = vouchers.selectionCount
        if (count === 0)
            return
        confirm(qsTr("Revoke %1 vouchers?").arg(count), qsTr("These codes will stop working immediately."),
                () => vouchers.revokeSelected())
    }

    function confirmRevokeAll() {
        const count = vouchers.totalCount
        if (count === 0)
            return
        confirm(qsTr("Revoke all %1 vouchers?").arg(count),
                qsTr("Every active code will stop working immediately. This cannot be undone."),
                () => vouchers.revokeAll())
    }

    function printShown() {
        Dialogs.showVoucherPrintSheet(vouchers.shownVouchers(), undefined)
    }

    function refresh() {
        if (!vouchers.loading)
            vouchers.refresh()
    }

    function moveCurrent(step: int) {
        moveTo(list.currentIndex + step)
    }

    /** Makes row `index` (clamped to the list) the current one and scrolls it into view. */
    function moveTo(index: int) {
        if (vouchers.count === 0)
            return
        list.currentIndex = Math.max(0, Math.min(vouchers.count - 1, index))
        list.positionViewAtIndex(list.currentIndex, ListView.Contain)
    }

    /** How many rows Page Up and Page Down move: the rows that fit into the list's height. */
    function rowsPerPage(): int {
        const row = list.currentItem
        const rowHeight = (row !== null ? row.height : 88) + list.spacing
        return Math.max(1, Math.floor(list.height / rowHeight))
    }

    /** Ctrl+A: every shown voucher selected, selection mode turned on where revoking is allowed. */
    function selectAllShown() {
        if (!vouchers.canRevoke || vouchers.count === 0)
            return
        vouchers.selecting = true
        vouchers.selectAll()
    }

    function deleteCurrent() {
        if (!vouchers.canRevoke)
            return
        if (vouchers.selecting && vouchers.selectionCount > 0)
            confirmBulkRevoke()
        else if (list.currentIndex >= 0 && list.currentIndex < vouchers.count)
            confirmRevoke(vouchers.voucherAt(list.currentIndex))
    }

    function leaveOrClear(): bool {
        if (search.text.length > 0) {
            search.text = ""
            return true
        }
        if (vouchers.selecting) {
            vouchers.selecting = false
            return true
        }
        return false
    }

    // ---- Keyboard ----

    Shortcut {
        sequences: ["Ctrl+F", "Meta+F"]
        enabled: tab.pageActive && vouchers.searchable
        onActivated: { search.forceActiveFocus(); search.selectAll() }
    }
    Shortcut {
        sequences: ["F5", "Ctrl+R", "Meta+R"]
        enabled: tab.pageActive
        onActivated: tab.refresh()
    }
    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_Up: tab.moveCurrent(-1); event.accepted = true; break
        case Qt.Key_Down: tab.moveCurrent(1); event.accepted = true; break
        case Qt.Key_Home: tab.moveTo(0); event.accepted = true; break
        case Qt.Key_End: tab.moveTo(vouchers.count - 1); event.accepted = true; break
        case Qt.Key_PageUp: tab.moveCurrent(-tab.rowsPerPage()); event.accepted = true; break
        case Qt.Key_PageDown: tab.moveCurrent(tab.rowsPerPage()); event.accepted = true; break
        case Qt.Key_A:
            if (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier)) {
                tab.selectAllShown()
                event.accepted = true
            }
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (list.currentIndex >= 0) { tab.openRow(list.currentIndex); event.accepted = true }
            break
        case Qt.Key_Space:
            if (vouchers.selecting && list.currentIndex >= 0) {
                vouchers.toggle(vouchers.idAt(list.currentIndex))
                event.accepted = true
            }
            break
        case Qt.Key_Delete: tab.deleteCurrent(); event.accepted = true; break
        case Qt.Key_Escape: event.accepted = tab.leaveOrClear(); break
        }
    }

    Component {
        id: confirmDialog
        RevokeConfirmDialog {}
    }

    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => { list.forceActiveFocus(); mouse.accepted = false }
    }

    // ---- Header ----

    ChooseSite {
        anchors.fill: parent
        visible: siteChoice.needsChoice
    }

    Column {
        id: header
        width: parent.width
        spacing: 10
        visible: !siteChoice.needsChoice

        // Normal mode: title and actions side by side, the actions on a row of their own when narrow.
        Item {
            id: normalHeader
            readonly property bool narrow: tab.width < 560
            width: parent.width
            height: narrow ? 44 + 4 + 44 : 44
            visible: !vouchers.selecting
            Text {
                objectName: "vouchers-title"
                anchors.left: parent.left
                anchors.right: normalHeader.narrow ? parent.right : actions.left
                anchors.rightMargin: normalHeader.narrow ? 0 : 8
                y: (44 - height) / 2
                text: (Root.language, vouchers.title)
                font.pixelSize: Theme.textTitle
                font.weight: Font.Bold
                color: Theme.foreground
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Row {
                id: actions
                anchors.right: parent.right
                y: normalHeader.narrow ? 48 : 0
                spacing: 2
                AppButton {
                    objectName: "select-mode"
                    visible: vouchers.totalCount > 0 && vouchers.canRevoke
                    variant: "ghost"
                    text: qsTr("Select")
                    onClicked: vouchers.selecting = true
                }
                AppButton {
                    id: revokeAll
                    objectName: "revoke-all"
                    visible: vouchers.totalCount > 0 && vouchers.canRevoke
                    enabled: !vouchers.loading
                    variant: "ghostDestructive"
                    iconName: "sweep"
                    // On a phone the row has room for the symbol only: its name then shows as a tip.
                    text: normalHeader.narrow ? "" : qsTr("Revoke all")
                    Accessible.name: qsTr("Revoke all")
                    onClicked: tab.confirmRevokeAll()
                    AppToolTip {
                        text: qsTr("Revoke all")
                        shown: normalHeader.narrow && (revokeAll.hovered || revokeAll.visualFocus)
                    }
                }
                IconButton {
                    objectName: "print-vouchers"
                    visible: vouchers.totalCount > 0
                    enabled: vouchers.count > 0
                    iconName: "printer"
                    tip: qsTr("Print")
                    onClicked: tab.printShown()
                }
                IconButton {
                    objectName: "export-vouchers"
                    visible: vouchers.totalCount > 0
                    enabled: vouchers.count > 0
                    iconName: "download"
                    tip: qsTr("Export CSV")
                    onClicked: vouchers.exportShown()
                }
                IconButton {
                    objectName: "refresh-vouchers"
                    enabled: !vouchers.loading
                    iconName: "refresh"
                    tip: qsTr("Refresh")
                    onClicked: tab.refresh()
                }
            }
        }

        // Selection mode, first row.
        Item {
            width: parent.width
            height: 44
            visible: vouchers.selecting
            AppButton {
                objectName: "cancel-select"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                variant: "ghost"
                text: qsTr("Cancel")
                onClicked: vouchers.selecting = false
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    objectName: "selection-count"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("%1 selected").arg(vouchers.selectionCount)
                    font.pixelSize: Theme.textBody
                    font.weight: Font.DemiBold
                    color: Theme.foreground
                }
                AppButton {
                    objectName: "bulk-revoke"
                    variant: "destructive"
                    enabled: vouchers.selectionCount > 0
                    text: qsTr("Revoke (%1)").arg(vouchers.selectionCount)
                    onClicked: tab.confirmBulkRevoke()
                }
            }
        }

        // Selection mode, second row.
        Row {
            visible: vouchers.selecting
            spacing: 4
            AppButton {
                objectName: "select-all"
                variant: "ghost"
                implicitHeight: 34
                font.pixelSize: 13
                enabled: vouchers.count > 0
                text: qsTr("All")
                onClicked: vouchers.selectAll()
            }
            AppButton {
                objectName: "select-expired"
                variant: "ghost"
                implicitHeight: 34
                font.pixelSize: 13
                enabled: vouchers.expiredShownCount > 0
                text: qsTr("Expired (%1)").arg(vouchers.expiredShownCount)
                onClicked: vouchers.selectExpired()
            }
            AppButton {
                objectName: "select-none"
                variant: "ghost"
                implicitHeight: 34
                font.pixelSize: 13
                enabled: vouchers.selectionCount > 0
                text: qsTr("None")
                onClicked: vouchers.selectNone()
            }
        }

        // The search row.
        Column {
            width: parent.width
            visible: vouchers.searchable
            spacing: 10
            AppTextField {
                id: search
                objectName: "voucher-search"
                width: parent.width
                leftPadding: 42
                rightPadding: text.length > 0 ? 44 : 14
                placeholderText: qsTr("Search code or name")
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextChanged: vouchers.searchText = text
                Component.onCompleted: text = vouchers.searchText
                Keys.onUpPressed: tab.moveCurrent(-1)
                // Home and End stay with the text; with Ctrl they go to the list's ends.
                Keys.onPressed: (event) => {
                    const ctrl = event.modifiers & (Qt.ControlModifier | Qt.MetaModifier)
                    if (event.key === Qt.Key_PageUp) tab.moveCurrent(-tab.rowsPerPage())
                    else if (event.key === Qt.Key_PageDown) tab.moveCurrent(tab.rowsPerPage())
                    else if (ctrl && event.key === Qt.Key_Home) tab.moveTo(0)
                    else if (ctrl && event.key === Qt.Key_End) tab.moveTo(vouchers.count - 1)
                    else return
                    event.accepted = true
                }
                Keys.onDownPressed: tab.moveCurrent(1)
                Keys.onReturnPressed: if (list.currentIndex >= 0) tab.openRow(list.currentIndex)
                Keys.onEnterPressed: if (list.currentIndex >= 0) tab.openRow(list.currentIndex)
                Keys.onEscapePressed: (event) => { event.accepted = tab.leaveOrClear(); if (!event.accepted) list.forceActiveFocus() }
                Icon {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 18
                    color: Theme.muted
                }
                IconButton {
                    objectName: "clear-search"
                    visible: search.text.length > 0
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    boxSize: 36
                    iconSize: 16
                    iconName: "close"
                    iconColor: Theme.muted
                    tip: qsTr("Clear search")
                    onClicked: { search.text = ""; search.forceActiveFocus() }
                }
            }
            Row {
                spacing: 8
                Repeater {
                    model: [
                        { name: "all", label: qsTr("All") },
                        { name: "active", label: qsTr("Active") },
                        { name: "expired", label: qsTr("Expired") }
                    ]
                    delegate: Chip {
                        required property var modelData
                        objectName: "filter-" + modelData.name
                        text: modelData.label
                        selected: vouchers.filter === modelData.name
                        Accessible.role: Accessible.RadioButton
                        Accessible.checkable: true
                        Accessible.checked: selected
                        Accessible.onPressAction: vouchers.filter = modelData.name
                        onClicked: vouchers.filter = modelData.name
                    }
                }
            }
        }
    }

    // ---- The list ----

    Item {
        id: body
        visible: !siteChoice.needsChoice
        anchors.top: header.bottom
        anchors.topMargin: 14
        anchors.bottom: parent.bottom
        width: parent.width

        AppBusyIndicator {
            objectName: "vouchers-loading"
            anchors.centerIn: parent
            running: visible
            visible: vouchers.loading && vouchers.totalCount === 0
        }

        Column {
            objectName: vouchers.totalCount > 0 ? "no-matches" : "no-vouchers"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 320)
            spacing: 12
            visible: vouchers.count === 0 && !(vouchers.loading && vouchers.totalCount === 0)
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: vouchers.totalCount > 0 ? "searchOff" : "receipt"
                size: 56
                strokeWidth: 1.5
                color: Theme.alpha(Theme.muted, 0.7)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: vouchers.totalCount > 0 ? qsTr("Nothing matches") : qsTr("No vouchers yet")
                font.pixelSize: Theme.textLarge
                font.weight: Font.DemiBold
                color: Theme.muted
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ListView {
            id: list
            objectName: "voucher-list"
            anchors.fill: parent
            model: vouchers
            spacing: 8
            clip: true
            currentIndex: -1
            highlightFollowsCurrentItem: false
            keyNavigationEnabled: false
            // Tab reaches the list; Up and Down (handled by the tab) move its current row.
            activeFocusOnTab: true
            onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
            // Focused while still empty: the first row that arrives is the current one.
            onCountChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Vouchers")
            boundsBehavior: Flickable.DragOverBounds
            cacheBuffer: 400
            // Rows scrolled out are kept and given the next voucher instead of being made anew.
            reuseItems: true
            T.ScrollBar.vertical: AppScrollBar { policy: list.contentHeight > list.height ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff }
            // Room above the rows for the pull indicator while a pull reloads (no header component:
            // the list would rebuild it on every load).
            topMargin: tab.pulling ? 48 : 5
            bottomMargin: 5
            onDragEnded: {
                if (contentY - originY < -72 && !vouchers.loading) {
                    tab.pulling = true
                    vouchers.refresh()
                }
            }
            AppBusyIndicator {
                objectName: "pull-refresh-indicator"
                parent: list
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                width: 32
                height: 32
                visible: tab.pulling
                running: visible
            }
            // The rows sit 5 pixels inside the clipped list, so the focus ring outside a row shows.
            delegate: Item {
                id: slot
                required property int index
                required property var model
                // A row kept for reuse is out of sight and out of the way of lookups by key.
                property bool pooled: false
                ListView.onPooled: pooled = true
                ListView.onReused: pooled = false
                visible: !pooled
                width: ListView.view ? ListView.view.width : 0
                height: row.height
                VoucherRow {
                    id: row
                    objectName: slot.pooled ? "" : "voucher-" + voucherId
                    x: 5
                    width: slot.width - 10
                    voucherId: slot.model.voucherId
                    formattedCode: slot.model.formattedCode
                    displayName: slot.model.displayName
                    durationLine: slot.model.durationLine
                    guestChip: slot.model.guestChip
                    remainingChip: slot.model.remainingChip
                    expired: slot.model.expired
                    selected: slot.model.selected
                    selecting: vouchers.selecting
                    current: slot.ListView.isCurrentItem && (list.activeFocus || tab.Window.activeFocusItem === tab)
                    onTapped: {
                        list.currentIndex = slot.index
                        tab.openRow(slot.index)
                    }
                }
            }
        }
    }
}
