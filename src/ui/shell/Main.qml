import QtQuick
import Quorvel

/**
 * What the window shows. The window is on screen before the QML engine starts, with the splash's
 * backdrop, so the screens are built at once. Only what the splash needs is built here; the
 * screens behind it are loaded by file when first shown, so the first frame waits neither for
 * them nor for the controls' templates. The controls are the application's own, on Qt Quick
 * Templates (no Qt Quick Controls style); the colours they draw with where the theme names none
 * (tooltips) are the window's, so they reach every control and popup.
 */
Item {
    id: main
    anchors.fill: parent
    focus: true

    Binding {
        target: main.Window.window
        when: main.Window.window !== null
        property: "color"
        value: Theme.background
    }

    /** The window's palette follows the theme. */
    function paintWindow() {
        const window = main.Window.window
        if (!window)
            return
        const palette = window.palette
        palette.highlight = Qt.binding(() => Theme.accent)
        palette.window = Qt.binding(() => Theme.background)
        palette.windowText = Qt.binding(() => Theme.foreground)
        palette.base = Qt.binding(() => Theme.card)
        palette.text = Qt.binding(() => Theme.foreground)
        palette.toolTipBase = Qt.binding(() => Theme.dark ? "#1E293B" : "#0F172A")
        palette.toolTipText = "#F8FAFC"
    }
    Window.onWindowChanged: paintWindow()
    Component.onCompleted: paintWindow()

    AppContent {
        objectName: "screens"
        anchors.fill: parent
    }
}
