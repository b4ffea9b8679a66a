import QtQuick
import QtQuick.Templates as T
import Quorvel

/**
 * The frame of every dialog, sheet and editor: a title with a close button, an optional
 * description, the body and a stack of large actions. `actions` lists { text, variant, key,
 * enabled, dimmed (a flag or a function returning one), hint (a text or a function returning one,
 * shown under the button: why it is not ready yet), onTriggered } in the reading order of a button
 * row; the last is drawn on top. Escape closes the page (the dialog host handles it).
 * `focusKey` names the action that has the focus, with its ring, when the page opens: a
 * confirmation names its safe choice, so Enter right after opening never acts.
 * Emits `finished(result)` to close; the dialog host runs the closing transition.
 * A screen reader meets it as a modal dialog named by its title.
 */
AccessibleDialog {
    id: scaffold
    content: column
    Accessible.role: Accessible.Dialog
    Accessible.name: title
    default property alias body: bodyHolder.data
    property var actions: []
    property bool closable: true
    /** What the close button does; without it the page closes without a result. */
    property var closeAction: null
    property bool scrolls: true
    /** The key of the action focused when the page opens; empty: the page itself. */
    property string focusKey
    /** The control the dialog host focuses on opening (the `focusKey` action), or null. */
    property Item initialFocus: null
    readonly property Flickable scrollController: flick
    /** The height of the footer with the actions (0 without): toasts keep clear of it. */
    readonly property real footerHeight: footer.visible ? footer.height : 0

    signal finished(var result)

    function close(result: var) {
        finished(result)
    }

    /**
     * Where the focus goes when the page opens without an `initialFocus`: the first control of
     * the body, else of the footer, else the close button.
     */
    function firstFocus(): Item {
        for (const area of [bodyHolder, footer]) {
            let item = area.nextItemInFocusChain(true)
            // The chain starts after `area`; the first item inside it is the one wanted.
            for (let i = 0; item && i < 200; ++i) {
                if (scaffold.isInside(item, area) && item.visible && item.enabled)
                    return item
                if (!scaffold.isInside(item, scaffold))
                    break
                item = item.nextItemInFocusChain(true)
            }
        }
        return closeButton.enabled ? closeButton : null
    }

    function isInside(item: Item, ancestor: Item): bool {
        for (let p = item; p; p = p.parent)
            if (p === ancestor)
                return true
        return false
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => { scaffold.forceActiveFocus(); mouse.accepted = false }
    }

    Item {
        id: column
        // The dialog's accessible content (see AccessibleDialog): a pane holding the page.
        Accessible.role: Accessible.Pane
        Accessible.name: scaffold.title
        width: Math.min(parent.width, 560)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter

        Item {
            id: header
            width: parent.width
            height: Math.max(76, titleText.implicitHeight + 32)
            Text {
                Accessible.name: text
                id: titleText
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.right: closeButton.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: scaffold.title
                font.pixelSize: Theme.textTitle
                font.weight: Font.Bold
                color: Theme.foreground
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            IconButton {
                id: closeButton
                objectName: "editor-close"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                variant: "tonal"
                tip: qsTr("Close")
                enabled: scaffold.closable
                onClicked: {
                    if (typeof scaffold.closeAction === "function")
                        scaffold.closeAction()
                    else
                        scaffold.finished(undefined)
                }
            }
        }
        Rectangle { id: topDivider; anchors.top: header.bottom; width: parent.width; height: 1; color: Theme.border }

        Flickable {
            id: flick
            anchors.top: topDivider.bottom
            anchors.bottom: footer.top
            width: parent.width
            clip: true
            interactive: scaffold.scrolls
            contentWidth: width
            contentHeight: scaffold.scrolls ? scrollColumn.implicitHeight + 48 : height
            boundsBehavior: Flickable.StopAtBounds
            onMovementStarted: scaffold.forceActiveFocus()
            T.ScrollBar.vertical: AppScrollBar { policy: flick.contentHeight > flick.height ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff }

            Column {
                id: scrollColumn
                x: 24
                y: 24
                width: flick.width - 48
                spacing: 24
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    text: scaffold.description
                    visible: scaffold.scrolls && text.length > 0
                    font.pixelSize: 14
                    lineHeight: 1.5
                    color: Theme.muted
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
                Item {
                    id: bodyHolder
                    width: parent.width
                    height: scaffold.scrolls ? childrenRect.height : flick.height - 48
                    visible: children.length > 0
                }
            }
        }

        // The software renderer does not clip vector icons of the scrolled body: the footer gets
        // an opaque backing above it.
        Rectangle {
            anchors.fill: footer
            visible: footer.visible
            color: Theme.background
            z: 1
        }

        Column {
            id: footer
            z: 2
            anchors.bottom: parent.bottom
            width: parent.width
            visible: scaffold.actions.length > 0
            height: visible ? implicitHeight : 0
            Rectangle { width: parent.width; height: 1; color: Theme.border }
            Item {
                width: parent.width
                height: stack.height + 16 + 20
                // The actions in reading order, so Tab goes "Cancel" before "Revoke"; the stack
                // draws the last one on top.
                Item {
                    id: stack
                    x: 24
                    y: 16
                    width: parent.width - 48
                    height: 0

                    function relayout() {
                        let top = 0
                        for (let i = actionRepeater.count - 1; i >= 0; --i) {
                            const item = actionRepeater.itemAt(i)
                            if (!item || !item.visible)
                                continue
                            item.y = top
                            top += item.height + 8
                        }
                        height = Math.max(0, top - 8)
                    }
                    Repeater {
                        id: actionRepeater
                        model: scaffold.actions
                        onItemAdded: stack.relayout()
                        onItemRemoved: if (stack) stack.relayout()
                        delegate: Column {
                            id: actionItem
                            required property var modelData
                            required property int index
                            readonly property string hint: typeof modelData.hint === "function" ? modelData.hint()
                                                         : (modelData.hint || "")
                            width: parent ? parent.width : 0
                            spacing: 6
                            onHeightChanged: if (stack) stack.relayout()
                            onVisibleChanged: if (stack) stack.relayout()
                            AppButton {
                                width: parent.width
                                large: true
                                objectName: actionItem.modelData.key || ""
                                text: actionItem.modelData.text
                                variant: actionItem.modelData.variant || "primary"
                                enabled: actionItem.modelData.enabled === undefined || actionItem.modelData.enabled
                                // A function keeps the list itself stable while the look follows the input.
                                dimmed: typeof actionItem.modelData.dimmed === "function" ? actionItem.modelData.dimmed()
                                                                                          : actionItem.modelData.dimmed === true
                                iconName: actionItem.modelData.icon || ""
                                Accessible.description: actionItem.hint.length > 0 ? actionItem.hint : stateDescription
                                onClicked: if (actionItem.modelData.onTriggered) actionItem.modelData.onTriggered()
                                Component.onCompleted: {
                                    if (scaffold.focusKey.length > 0 && objectName === scaffold.focusKey)
                                        scaffold.initialFocus = this
                                }
                            }
                            Text {
                                objectName: (actionItem.modelData.key || "action") + "-hint"
                                width: parent.width
                                visible: text.length > 0
                                text: actionItem.hint
                                font.pixelSize: 12
                                color: Theme.muted
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                }
            }
        }
    }
}
