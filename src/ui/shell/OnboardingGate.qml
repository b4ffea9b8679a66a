import QtQuick
import Quorvel

/** Shows the onboarding until it was finished or skipped once, then the connect landing. */
Item {
    id: gate
    objectName: "onboarding-gate"

    OnboardingGateModel { id: seenFlag }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
        visible: !seenFlag.known
    }
    Loader {
        anchors.fill: parent
        active: seenFlag.known
        sourceComponent: seenFlag.seen ? landing : onboarding
    }
    Component {
        id: landing
        ConnectLandingScreen {}
    }
    Component {
        id: onboarding
        OnboardingScreen { onFinished: seenFlag.finish() }
    }
}
