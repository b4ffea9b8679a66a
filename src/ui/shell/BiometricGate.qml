import QtQuick
import Quorvel

/** Hides the working screens behind a lock screen until device authentication succeeds. */
Item {
    id: gate
    objectName: "biometric-gate"
    readonly property var model: LockGate

    Component.onCompleted: model.start()

    Loader {
        anchors.fill: parent
        sourceComponent: gate.model.loading ? empty : gate.model.unlocked ? splash : lockScreen
    }

    Component {
        id: empty
        Item {}
    }
    Component {
        id: splash
        SplashScreen {}
    }
    Component {
        id: lockScreen
        Rectangle {
            objectName: "lock-screen"
            color: Theme.background
            Column {
                anchors.centerIn: parent
                width: parent.width - 80
                // Read when the lock screen first shows, as the button below: the screens of the
                // window's first frame are compiled without the icons' file.
                Loader {
                    id: lockIcon
                    anchors.horizontalCenter: parent.horizontalCenter
                    Component.onCompleted: setSource("Icon.qml", { name: "lock", size: 40 })
                    Binding {
                        target: lockIcon.item
                        when: lockIcon.item !== null
                        property: "color"
                        value: Theme.muted
                    }
                }
                Item { width: 1; height: 14 }
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Locked")
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: Theme.foreground
                }
                Item { width: 1; height: 6 }
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Your controllers and vouchers are hidden until you unlock.")
                    font.pixelSize: 13
                    color: Theme.muted
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 18 }
                // The button is read when the lock screen first shows: the controls' library
                // is not needed for the window's first frame.
                Loader {
                    id: unlock
                    anchors.horizontalCenter: parent.horizontalCenter
                    Component.onCompleted: setSource("AppButton.qml", {
                        objectName: "biometric-unlock",
                        text: qsTr("Unlock"),
                        iconName: "lock"
                    })
                    Connections {
                        target: unlock.item
                        function onClicked() { gate.model.unlock() }
                    }
                }
            }
        }
    }
}
