import QtQuick
import Quorvel

/** The page, or the settings view while the settings are open; the change cross-fades in 220 ms. */
Item {
    id: fade
    property Component page

    Loader {
        id: body
        objectName: "screen-body"
        anchors.fill: parent
        sourceComponent: fade.page
        opacity: Shell.settingsOpen ? 0 : 1
        visible: opacity > 0
        enabled: !Shell.settingsOpen
        Behavior on opacity { NumberAnimation { duration: Shell.reducedMotion ? 0 : 220 } }
        // A new page (a connection, the landing) takes the focus to its first control.
        onLoaded: if (!Shell.settingsOpen) PageFocus.enterLater(item)
    }
    // Opening the settings takes the focus into them; closing them takes it back to the page.
    Connections {
        target: Shell
        function onSettingsOpenChanged() {
            PageFocus.enterLater(Shell.settingsOpen ? settings.item : body.item)
        }
    }
    Loader {
        id: settings
        objectName: "settings-view"
        anchors.fill: parent
        active: Shell.settingsOpen || opacity > 0
        source: "SettingsView.qml"
        opacity: Shell.settingsOpen ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Shell.reducedMotion ? 0 : 220 } }
    }
}
