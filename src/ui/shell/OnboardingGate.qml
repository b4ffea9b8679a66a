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
    // Nothing until the flag is read: the landing or the introduction, never the one and then the
    // other (the two properties change at once, and the loader must not see one before the other).
    Loader {
        anchors.fill: parent
        sourceComponent: !seenFlag.known ? null : seenFlag.seen ? landing : onboarding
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
