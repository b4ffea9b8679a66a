import QtQuick
import QtQuick.Controls
import Quorvel

ApplicationWindow {
    id: window
    visible: false
    title: Root.title
    color: Root.darkMode ? "#0B1220" : "#F8FAFC"
    palette.highlight: Root.accentColor
    font.pixelSize: 14

    /** Shows a toast; `destructive` gives it the warning colours. */
    function showToast(key: string, title: string, text: string, destructive: bool) {
        toasts.show(key, title, text, destructive)
    }

    Loader {
        id: route
        objectName: "home-route"
        anchors.fill: parent
        sourceComponent: App.screen === "home" ? homeScreen
                       : App.screen === "addController" ? addControllerScreen
                       : connectScreen
    }

    Component {
        id: connectScreen
        RoutePlaceholder { objectName: "connect-landing"; heading: qsTr("Connect") }
    }
    Component {
        id: addControllerScreen
        // A new setup starts a fresh wizard: the repeater rebuilds its page when the identity changes.
        Item {
            Repeater {
                model: [App.setupIdentity]
                delegate: RoutePlaceholder {
                    required property var modelData
                    objectName: "add-controller-screen"
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    heading: qsTr("Add controller")
                }
            }
        }
    }
    Component {
        id: homeScreen
        RoutePlaceholder { objectName: "home-shell"; heading: qsTr("Home") }
    }

    ToastLayer {
        id: toasts
        anchors.fill: parent
        z: 100
    }
}
