import QtQuick
import Quorvel

/** A reachability status as a small glowing dot: amber while checking, green or red after. */
Item {
    id: dot
    /** "checking", "reachable" or "unreachable" */
    property string status: "checking"
    property real size: 9

    readonly property color colour: status === "reachable" ? "#22C55E"
                                  : status === "unreachable" ? "#EF4444" : "#F59E0B"
    readonly property string label: {
        Root.language
        return status === "reachable" ? qsTr("Reachable")
             : status === "unreachable" ? qsTr("Unreachable") : qsTr("Checking")
    }

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Indicator
    Accessible.name: label

    // The glow: two soft rings of the dot's own colour.
    Rectangle {
        anchors.centerIn: parent
        width: dot.size * 2.2
        height: width
        radius: width / 2
        color: dot.colour
        opacity: 0.12
    }
    Rectangle {
        anchors.centerIn: parent
        width: dot.size * 1.55
        height: width
        radius: width / 2
        color: dot.colour
        opacity: 0.25
    }
    Rectangle {
        objectName: "status-dot-fill"
        anchors.centerIn: parent
        width: dot.size
        height: width
        radius: width / 2
        color: dot.colour
    }
}
