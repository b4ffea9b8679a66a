import QtQuick
import QtQuick.Controls
import Quorvel
import QuorvelServices

/**
 * The window. Its first frame is the splash's backdrop; the screens load right after it, so the
 * window appears as soon as the platform can show it.
 */
ApplicationWindow {
    id: window
    visible: false
    title: Root.title
    color: Theme.background
    palette.highlight: Theme.accent
    palette.window: Theme.background
    palette.windowText: Theme.foreground
    palette.base: Theme.card
    palette.text: Theme.foreground
    palette.toolTipBase: Theme.dark ? "#1E293B" : "#0F172A"
    palette.toolTipText: "#F8FAFC"
    font.pixelSize: 14

    // The splash's backdrop (the same gradient), until the screens are in place.
    Rectangle {
        anchors.fill: parent
        visible: screens.status !== Loader.Ready
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.mix(Theme.background, Theme.accent, 0.10) }
            GradientStop { position: 1; color: Theme.background }
        }
    }

    Loader {
        id: screens
        objectName: "screens"
        anchors.fill: parent
        active: false
        source: "AppContent.qml"
    }

    Component.onCompleted: Bridge.afterFirstFrame(window, () => { screens.active = true })
}
