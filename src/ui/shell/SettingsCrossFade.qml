import QtQuick
import Quorvel
import QuorvelServices

/** The page, or the settings view while the settings are open; the change cross-fades in 220 ms. */
Item {
    id: fade
    property Component page

    Loader {
        id: body
        objectName: "screen-body"
        anchors.fill: parent
        sourceComponent: fade.page
        opacity: Bridge.settingsOpen ? 0 : 1
        visible: opacity > 0
        enabled: !Bridge.settingsOpen
        Behavior on opacity { NumberAnimation { duration: Bridge.reducedMotion ? 0 : 220 } }
    }
    Loader {
        id: settings
        objectName: "settings-view"
        anchors.fill: parent
        active: Bridge.settingsOpen || opacity > 0
        sourceComponent: SettingsView {}
        opacity: Bridge.settingsOpen ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Bridge.reducedMotion ? 0 : 220 } }
    }
}
