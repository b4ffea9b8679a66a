import QtQuick
import Quorvel

/**
 * Where full-screen pages open. Each page slides and fades in above the previous one; closing
 * plays the reverse and only then reports the result, so a caller can open the next page at once.
 */
Item {
    id: host
    objectName: "dialog-host"
    readonly property int depth: pages.length
    property var pages: []
    /**
     * The top page is fully shown: what lies under it (the screens, lower pages) is hidden, so
     * neither Tab nor a screen reader reaches the covered controls.
     */
    readonly property bool covering: pages.length > 0 && pages[pages.length - 1].settled
    /** The height of the top page's footer buttons (0 without a page or footer): toasts stay above it. */
    readonly property real footerHeight: {
        const top = pages.length > 0 ? pages[pages.length - 1].page : null
        return top && top.footerHeight !== undefined ? top.footerHeight : 0
    }
    property var _pageComponents: ({})

    /**
     * The component of the page in the module's file `name` + ".qml", made on first use. Every
     * page is reached by name (the alerts, the share page, the print wizard, the profile sheets),
     * so a screen needs no import of the feature that owns it, and no page is read before it
     * first opens.
     */
    function page(name: string): Component {
        let component = _pageComponents[name]
        if (!component) {
            component = Qt.createComponent("qrc:/qt/qml/Quorvel/" + name + ".qml")
            if (component.status === Component.Error)
                console.warn("page", name, "could not be loaded:", component.errorString())
            _pageComponents[name] = component
        }
        return component
    }

    /** Closes every open page as if it had been dismissed, the topmost first. */
    function closeAll() {
        for (let i = pages.length - 1; i >= 0; --i)
            pages[i].finish(undefined)
    }

    function open(component: Component, properties: var, done: var): Item {
        // Focus goes back to the control that opened the page when it closes.
        const opener = host.Window.activeFocusItem
        const frame = frameComponent.createObject(host, { z: pages.length + 1, opener: opener,
                                                          openerReason: opener && opener.visualFocus ? Qt.TabFocusReason
                                                                                                     : Qt.OtherFocusReason })
        const page = component.createObject(frame.holder, properties)
        if (!page) {
            console.warn("page could not be created:", component.errorString())
            frame.destroy()
            return null
        }
        page.anchors.fill = frame.holder
        frame.page = page
        frame.done = done || null
        pages = pages.concat([frame])
        if (page.finished)
            page.finished.connect(function (result) { frame.finish(result) })
        // A page that names its first focus (a confirmation's "Cancel") shows it with its ring.
        if (page.initialFocus)
            page.initialFocus.forceActiveFocus(Qt.TabFocusReason)
        else
            page.forceActiveFocus()
        frame.state = "shown"
        return page
    }

    Component {
        id: frameComponent
        Item {
            id: frame
            property Item page: null
            property var done: null
            property bool closing: false
            property var result
            property Item opener: null
            property int openerReason: Qt.OtherFocusReason
            readonly property bool settled: opacity === 1 && !closing
            // Once shown, a page where nothing claimed the focus (a text field that focuses itself
            // does) hands it to its first control: the keyboard and a screen reader start inside.
            onSettledChanged: {
                if (!settled || !page)
                    return
                const focus = host.Window.activeFocusItem
                let inside = false
                for (let p = focus; p; p = p.parent)
                    if (p === page)
                        inside = true
                if (inside && focus !== page)
                    return
                if (page.initialFocus)
                    page.initialFocus.forceActiveFocus(Qt.TabFocusReason)
                else if (page.firstFocus) {
                    const first = page.firstFocus()
                    if (first)
                        first.forceActiveFocus(frame.openerReason)
                }
            }
            visible: opacity > 0 && (host.pages[host.pages.length - 1] === frame || !host.covering)
            readonly property Item holder: holderItem
            anchors.fill: parent
            opacity: 0

            function finish(value: var) {
                if (closing)
                    return
                closing = true
                result = value
                state = ""
            }

            // Blocks input to the screens below.
            MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: (wheel) => wheel.accepted = true }
            Item {
                id: holderItem
                width: parent.width
                height: parent.height
            }
            Keys.onEscapePressed: if (frame.page && frame.page.closable !== false) frame.finish(undefined)

            states: State {
                name: "shown"
                PropertyChanges { target: frame; opacity: 1 }
                PropertyChanges { target: holderItem; y: 0 }
            }
            transitions: [
                Transition {
                    to: "shown"
                    NumberAnimation { target: frame; property: "opacity"; from: 0; to: 1; duration: Shell.reducedMotion ? 0 : 180; easing.type: Easing.OutCubic }
                    NumberAnimation { target: holderItem; property: "y"; from: 24; to: 0; duration: Shell.reducedMotion ? 0 : 220; easing.type: Easing.OutCubic }
                },
                Transition {
                    from: "shown"
                    SequentialAnimation {
                        ParallelAnimation {
                            NumberAnimation { target: frame; property: "opacity"; to: 0; duration: Shell.reducedMotion ? 0 : 160; easing.type: Easing.InCubic }
                            NumberAnimation { target: holderItem; property: "y"; to: 24; duration: Shell.reducedMotion ? 0 : 160; easing.type: Easing.InCubic }
                        }
                        ScriptAction {
                            script: {
                                host.pages = host.pages.filter(p => p !== frame)
                                const done = frame.done
                                const result = frame.result
                                const opener = frame.opener
                                frame.destroy()
                                if (opener && opener.visible)
                                    opener.forceActiveFocus(frame.openerReason)
                                else if (host.pages.length > 0)
                                    host.pages[host.pages.length - 1].page.forceActiveFocus()
                                else // the opener went with its page: the page shown now takes the focus
                                    PageFocus.restore()
                                if (typeof done === "function")
                                    done(result)
                            }
                        }
                    }
                }
            ]
        }
    }
}
