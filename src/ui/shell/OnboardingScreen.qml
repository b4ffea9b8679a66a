import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Quorvel

/**
 * Four introductory pages with Back, Skip, Next / Get started and the how-it-works link; Left and
 * Right move between the pages.
 */
Item {
    id: screen
    objectName: "onboarding-screen"
    signal finished()

    readonly property var pages: {
        Root.language // rebuilt when the language changes
        return [
            { icon: "ticket", title: qsTr("Guest WiFi in seconds"),
              body: qsTr("Create vouchers for your guest WiFi and hand them out as a code, a QR or a printed card — without touching the controller UI."),
              steps: [] },
            { icon: "router", title: qsTr("Why a UniFi controller?"),
              body: qsTr("Vouchers are a feature of the UniFi guest hotspot: your controller creates them, enforces their limits and disconnects expired guests. This app is a remote control for that — an independent app that talks directly to your controller through the official UniFi Network API. No cloud, no accounts, nothing in between."),
              steps: [] },
            { icon: "key", title: qsTr("Connect with an API key"),
              body: qsTr("The app signs in to your controller with an API key you create yourself — it takes a minute:"),
              steps: [qsTr("In your UniFi console, open Settings → Control Plane → Integrations"),
                      qsTr("Create an API key and copy it"),
                      qsTr("Scan your network in the app (or type the IP) and paste the key")] },
            { icon: "qr", title: qsTr("Share, track, revoke"),
              body: qsTr("Send vouchers by message, let guests join by scanning a WiFi QR, watch usage live and revoke access anytime. Your API key stays encrypted in your device keychain."),
              steps: [] }
        ]
    }
    readonly property bool lastPage: intro.lastPage
    focus: true
    Component.onCompleted: forceActiveFocus()

    OnboardingModel {
        id: intro
        objectName: "onboarding-model"
        pageCount: screen.pages.length
        onChanged: if (swipe.currentIndex !== currentIndex && !(pageMove.running && pageMove.toIndex === currentIndex)) pageMove.go(currentIndex)
    }
    function step(result: int) {
        if (result === OnboardingModel.Finish)
            screen.finished()
        return result !== OnboardingModel.Stay
    }
    Keys.onPressed: (event) => { if (screen.step(intro.key(event.key))) event.accepted = true }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.mix(Theme.background, Theme.accent, 0.10) }
            GradientStop { position: 1; color: Theme.background }
        }
    }

    ColumnLayout {
        width: Math.min(parent.width, 480)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.topMargin: 16
            implicitHeight: skip.implicitHeight
            AppButton {
                objectName: "onboarding-back"
                anchors.left: parent.left
                anchors.leftMargin: 12
                visible: intro.canGoBack
                variant: "ghost"
                iconName: "back"
                text: qsTr("Back")
                onClicked: screen.step(intro.back())
            }
            AppButton {
                id: skip
                objectName: "onboarding-skip"
                anchors.right: parent.right
                anchors.rightMargin: 12
                visible: intro.showSkip
                variant: "ghost"
                text: qsTr("Skip")
                onClicked: screen.finished()
            }
        }

        // "Next" slides to the following page in 300 ms, easing out.
        NumberAnimation {
            id: pageMove
            property int toIndex: 0
            function go(index: int) {
                toIndex = index
                from = swipe.contentItem.contentX
                to = swipe.contentItem.originX + index * (swipe.width + swipe.spacing)
                start()
            }
            target: swipe.contentItem
            property: "contentX"
            duration: Shell.reducedMotion ? 0 : 300
            easing.type: Easing.OutCubic
            onFinished: swipe.currentIndex = toIndex
        }

        T.SwipeView {
            id: swipe
            objectName: "onboarding-pages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            onCurrentIndexChanged: intro.currentIndex = currentIndex
            // The pages are read, not operated (Left and Right turn them): neither the view nor
            // its page is a Tab stop that shows nothing and does nothing on Enter.
            focusPolicy: Qt.NoFocus
            activeFocusOnTab: false
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                    contentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                     contentHeight + topPadding + bottomPadding)
            // One page at a time, snapping to the nearest when a swipe lets go.
            contentItem: ListView {
                model: swipe.contentModel
                interactive: swipe.interactive
                currentIndex: swipe.currentIndex
                focus: swipe.focus
                spacing: swipe.spacing
                orientation: swipe.orientation
                snapMode: ListView.SnapOneItem
                boundsBehavior: Flickable.StopAtBounds
                highlightRangeMode: ListView.StrictlyEnforceRange
                preferredHighlightBegin: 0
                preferredHighlightEnd: 0
                highlightMoveDuration: 250
                maximumFlickVelocity: 4 * (swipe.orientation === Qt.Horizontal ? width : height)
            }
            Repeater {
                model: screen.pages
                delegate: Flickable {
                    id: pageView
                    required property var modelData
                    required property int index
                    contentHeight: pageColumn.implicitHeight + 24
                    // The software renderer does not clip line icons: pages out of view are hidden
                    // (and so out of the accessibility tree).
                    visible: x + width > swipe.contentItem.contentX && x < swipe.contentItem.contentX + swipe.width
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ColumnLayout {
                        id: pageColumn
                        x: 28
                        width: pageView.width - 56
                        spacing: 0
                        Item { Layout.preferredHeight: 24 }
                        Item {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: 84
                            Layout.preferredHeight: 84
                            Rectangle {
                                anchors.fill: parent
                                anchors.topMargin: 8
                                anchors.bottomMargin: -8
                                anchors.leftMargin: 4
                                anchors.rightMargin: 4
                                radius: 24
                                color: Theme.alpha(Theme.accent, 0.25)
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 24
                                color: Theme.accent
                                Icon { anchors.centerIn: parent; name: pageView.modelData.icon; size: 42; color: "white"; strokeWidth: 1.8 }
                            }
                        }
                        Item { Layout.preferredHeight: 28 }
                        Text {
                            Accessible.name: text
                            Layout.fillWidth: true
                            text: pageView.modelData.title
                            font.pixelSize: 22
                            font.weight: Font.ExtraBold
                            color: Theme.foreground
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.Heading
                        }
                        Item { Layout.preferredHeight: 10 }
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            Layout.fillWidth: true
                            text: pageView.modelData.body
                            font.pixelSize: 15
                            lineHeight: 1.45
                            color: Theme.muted
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                        Item { Layout.preferredHeight: 18; visible: pageView.modelData.steps.length > 0 }
                        Repeater {
                            model: pageView.modelData.steps
                            delegate: RowLayout {
                                id: step
                                required property string modelData
                                required property int index
                                Layout.fillWidth: true
                                Layout.bottomMargin: 10
                                spacing: 10
                                Rectangle {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.preferredWidth: 22
                                    Layout.preferredHeight: 22
                                    radius: 11
                                    color: Theme.alpha(Theme.accent, 0.14)
                                    Text {
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: text
                                        anchors.centerIn: parent
                                        text: step.index + 1
                                        font.pixelSize: 12
                                        font.weight: Font.Bold
                                        color: Theme.accentText
                                    }
                                }
                                Text {
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                    Layout.fillWidth: true
                                    text: step.modelData
                                    font.pixelSize: 14
                                    lineHeight: 1.4
                                    color: Theme.foreground
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }
        }

        Row {
            objectName: "onboarding-marks"
            Accessible.role: Accessible.Indicator
            Accessible.name: qsTr("Page %1 of %2").arg(intro.currentIndex + 1).arg(screen.pages.length)
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            Layout.bottomMargin: 20
            spacing: 3
            Repeater {
                model: screen.pages.length
                delegate: Rectangle {
                    required property int index
                    readonly property bool current: index === swipe.currentIndex
                    width: current ? 22 : 7
                    height: 7
                    radius: 3.5
                    color: current ? Theme.accent : Theme.pageDot
                    Behavior on width { NumberAnimation { duration: 200 } }
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
            }
        }

        AppButton {
            objectName: "onboarding-next"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            large: true
            text: screen.lastPage ? qsTr("Get started") : qsTr("Next")
            onClicked: {
                screen.step(intro.next())
            }
        }
        AppButton {
            objectName: "onboarding-video-link"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            Layout.bottomMargin: 16
            variant: "ghost"
            iconName: "play"
            text: qsTr("Watch it in action")
            onClicked: Qt.openUrlExternally(ProductInfo.howItWorksUrl)
        }
    }
}
