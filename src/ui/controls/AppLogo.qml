import QtQuick

/** The application logo: a ticket with a WiFi mark on an accent square. */
Rectangle {
    id: logo
    property real size: 56
    width: size
    height: size
    radius: size * 0.28
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(Theme.accent, 1.25) }
        GradientStop { position: 1; color: Theme.accent }
    }
    Accessible.ignored: true

    Icon {
        anchors.centerIn: parent
        name: "ticket"
        color: "white"
        size: logo.size * 0.56
        strokeWidth: 1.8
    }
}
