import QtQuick
import QtQuick.Templates as T

/**
 * The scroll bar of a list or a page: a thin rounded bar that shows while the view scrolls or the
 * pointer is on it and fades out a moment after. Attached as
 * `T.ScrollBar.vertical: AppScrollBar { policy: ... }`; with `T.ScrollBar.AlwaysOff` it is not
 * there at all (nor for a screen reader).
 */
T.ScrollBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 2
    visible: control.policy !== T.ScrollBar.AlwaysOff
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        implicitWidth: control.interactive ? 6 : 2
        implicitHeight: control.interactive ? 6 : 2
        radius: width / 2
        // A light grey on the light theme and a mid grey on the dark one, darker while dragged.
        color: control.pressed ? Theme.muted : Theme.alpha(Theme.muted, Theme.dark ? 0.9 : 0.35)
        opacity: 0

        states: State {
            name: "active"
            when: control.policy === T.ScrollBar.AlwaysOn || (control.active && control.size < 1.0)
            PropertyChanges { control.contentItem.opacity: 1 }
        }
        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: 450 }
                NumberAnimation { target: control.contentItem; duration: 200; property: "opacity"; to: 0 }
            }
        }
    }
}
