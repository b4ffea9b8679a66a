import QtQuick
import Quorvel

/**
 * Plays the logo for 1850 ms and mounts the home screen under itself at 1350 ms, then fades
 * out. With reduced motion the logo stands still and the splash goes when the home is mounted.
 */
Item {
    id: splash
    objectName: "splash-root"
    readonly property bool reduced: Shell.reducedMotion
    /** Milliseconds into the timeline. */
    property real t: 0
    readonly property real logoOpacity: reduced ? 1 : easeOut(Math.min(t / 742.5, 1))
    readonly property real logoScale: reduced ? 1 : 0.82 + 0.18 * easeOutBack(Math.min(t / 877.5, 1))
    readonly property real fadeOut: reduced || t < 1350 ? 0 : easeOut(Math.min((t - 1350) / 500, 1))
    property bool logoWanted: false
    property bool homeMounted: false
    property bool splashDone: false

    Loader {
        id: home
        anchors.fill: parent
        active: splash.homeMounted
        source: "HomeScreen.qml"
    }
    // The home's files are read on the loader's thread while the logo plays, so mounting it at
    // 1350 ms only creates it.
    property Component homePreload: null
    Component.onCompleted: Shell.afterFirstFrame(splash.Window.window, function () {
        splash.logoWanted = true
        splash.homePreload = Qt.createComponent("HomeScreen.qml", Component.Asynchronous)
    })

    Item {
        id: overlay
        objectName: "splash-screen"
        anchors.fill: parent
        visible: !splash.splashDone

        Rectangle {
            anchors.fill: parent
            opacity: 1 - splash.fadeOut
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.mix(Theme.background, Theme.accent, 0.10) }
                GradientStop { position: 1; color: Theme.background }
            }
        }
        Item {
            anchors.centerIn: parent
            width: 96
            height: 96
            opacity: splash.logoOpacity * (1 - splash.fadeOut)
            scale: splash.logoScale
            // With motion the logo starts transparent, so the first frame does not wait for it:
            // it is read on the loader's thread and built right after that frame.
            Loader {
                anchors.fill: parent
                active: splash.reduced || splash.logoWanted
                asynchronous: !splash.reduced
                source: "SplashLogo.qml"
            }
        }
    }

    function easeOut(x: real): real { return 1 - Math.pow(1 - x, 3) }
    function easeOutBack(x: real): real {
        const c1 = 1.2, c3 = c1 + 1
        return 1 + c3 * Math.pow(x - 1, 3) + c1 * Math.pow(x - 1, 2)
    }

    NumberAnimation {
        target: splash
        property: "t"
        from: 0
        to: 1850
        duration: 1850
        running: !splash.reduced
        onFinished: splash.splashDone = true
    }
    Timer {
        interval: 1350
        running: true
        onTriggered: {
            splash.homeMounted = true
            if (splash.reduced)
                splash.splashDone = true
        }
    }
}
