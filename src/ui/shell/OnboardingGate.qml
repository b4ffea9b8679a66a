import QtQuick
import Quorvel
import QuorvelServices

/** Shows the onboarding until it was finished or skipped once, then the connect landing. */
Item {
    id: gate
    objectName: "onboarding-gate"
    /** undefined until read. */
    property var seen: undefined

    Component.onCompleted: Bridge.readOnboardingSeen(function (value) { gate.seen = value })

    function finish() {
        seen = true
        Bridge.markOnboardingSeen()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
        visible: gate.seen === undefined
    }
    Loader {
        anchors.fill: parent
        active: gate.seen !== undefined
        sourceComponent: gate.seen ? landing : onboarding
    }
    Component {
        id: landing
        ConnectLandingScreen {}
    }
    Component {
        id: onboarding
        OnboardingScreen { onFinished: gate.finish() }
    }
}
