import QtQuick
import QtQuick.Templates as T
import Quorvel

/**
 * What the window shows. The window is on screen before the QML engine starts, with the splash's
 * backdrop, so the screens are built at once. Colours and type size set here reach every control
 * below. Only what the splash needs is built here; the screens behind it are loaded by file when
 * first shown, so the first frame waits neither for them nor for the controls' style.
 */
T.Control {
    id: main
    anchors.fill: parent
    focus: true
    palette.highlight: Theme.accent
    palette.window: Theme.background
    palette.windowText: Theme.foreground
    palette.base: Theme.card
    palette.text: Theme.foreground
    palette.toolTipBase: Theme.dark ? "#1E293B" : "#0F172A"
    palette.toolTipText: "#F8FAFC"
    font.pixelSize: 14

    Binding {
        target: main.Window.window
        when: main.Window.window !== null
        property: "color"
        value: Theme.background
    }

    AppContent {
        objectName: "screens"
        anchors.fill: parent
    }
}
