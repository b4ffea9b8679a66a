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
