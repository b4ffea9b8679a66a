import QtQuick
import Quorvel
import QuorvelServices

/** The add-controller wizard. */
AppScaffold {
    objectName: "add-controller-screen"
    page: Component {
        TabPlaceholder { heading: qsTr("Add controller") }
    }
}
