import QtQuick
import QtQuick.Controls
import QuorvelServices

/**
 * The window. Its first frame is the splash's backdrop; the screens load right after it, so the
 * window appears as soon as the platform can show it.
 */
ApplicationWindow {
    id: window
    visible: false
    title: Root.title
    readonly property color backdrop: Root.darkMode ? "#0B1220" : "#F8FAFC"
    color: backdrop
    palette.highlight: Root.darkMode ? "#3B82F6" : "#2563EB"
    palette.window: backdrop
    palette.windowText: Root.darkMode ? "#F1F5F9" : "#0F172A"
    palette.base: Root.darkMode ? "#111A2E" : "#FFFFFF"
    palette.text: Root.darkMode ? "#F1F5F9" : "#0F172A"
    palette.toolTipBase: Root.darkMode ? "#1E293B" : "#0F172A"
    palette.toolTipText: "#F8FAFC"
    font.pixelSize: 14

    // The splash's backdrop (the same gradient), until the screens are in place.
    Rectangle {
        anchors.fill: parent
        visible: screens.status !== Loader.Ready
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.tint(window.backdrop, Root.darkMode ? Qt.rgba(0.231, 0.510, 0.965, 0.10)
                                                                : Qt.rgba(0.145, 0.388, 0.922, 0.10))
            }
            GradientStop { position: 1; color: window.backdrop }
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
