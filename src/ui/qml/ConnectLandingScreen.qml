import QtQuick
import Quorvel
import QuorvelServices

/** The landing without a connection: profiles and controllers to connect to. */
AppScaffold {
    id: landing
    objectName: "connect-landing"
    Component.onCompleted: Qt.callLater(Bridge.loadProfiles)
    page: Component {
        TabPlaceholder { heading: qsTr("Profiles and controllers") }
    }
}
