import QtQuick
import QtQuick.Templates as T

/**
 * The tooltip of a control, placed inside it:
 *     AppToolTip { text: qsTr("Refresh"); shown: control.hovered || control.visualFocus }
 * While `shown`, `text` shows above the control after `delay` milliseconds, and a screen reader
 * finds it as a tooltip. It stands in for Qt's attached tooltip (`ToolTip.text`, `.visible`,
 * `.delay`), which in Qt 6.4 builds its popup from Qt Quick Controls when it first shows: this one
 * is made of the templates alone, and only while it is wanted.
 */
Loader {
    id: holder
    property string text
    property bool shown: false
    property int delay: 500
    /** The control the tip stands over. */
    property Item target: parent

    active: shown && text.length > 0
    width: 0
    height: 0

    sourceComponent: T.ToolTip {
        id: tip
        parent: holder.target
        text: holder.text
        delay: holder.delay
        x: parent ? (parent.width - implicitWidth) / 2 : 0
        y: -implicitHeight - 3
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                contentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                 contentHeight + topPadding + bottomPadding)
        margins: 6
        padding: 6
        font.pixelSize: Theme.textBody
        // As Qt's tooltip: Escape or a press elsewhere puts it away.
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
        // Opened once the delay is set: the delay runs from here.
        Component.onCompleted: visible = true

        contentItem: Text {
            text: tip.text
            font: tip.font
            wrapMode: Text.Wrap
            color: tip.palette.toolTipText
        }
        // The window's tooltip colours (the theme's, see Main.qml) inside a dark grey line.
        background: Rectangle {
            border.color: "#353637"
            color: tip.palette.toolTipBase
        }
    }
}
