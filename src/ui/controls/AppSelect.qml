import QtQuick
import QtQuick.Templates as T
import Quorvel

/** A drop-down choice with the application's frame. */
T.ComboBox {
    id: control
    /** When set, each option's key is this prefix + its value (or its text without a value role). */
    property string optionKeyPrefix
    implicitHeight: Theme.controlHeight
    implicitWidth: 220
    font.pixelSize: Theme.textBody
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    /** What is chosen here, for a screen reader; the shown choice follows it. */
    property string label
    Accessible.role: Accessible.ComboBox
    Accessible.name: label.length > 0 ? label + ": " + displayText : displayText
    // The combo box names itself by its value alone when a screen reader connects and on each
    // change: the label is put back in front.
    AccessibleState { target: control; name: control.label.length > 0 ? control.label + ": " + control.displayText : control.displayText }
    Accessible.onPressAction: control.popup.open()
    // Whether the list is open (expanded or collapsed) is reported by the combo box's own
    // accessible interface (accessible_select.cpp); the open list shows itself as a list.
    // A page that goes away takes its open list with it: the options are hidden before they are
    // destroyed, so no item changes its visibility while it is being torn down (Qt 6.4 then
    // notifies receivers that are already gone, which ends the process once an accessibility
    // client listens).
    onVisibleChanged: if (!visible) popup.close()
    Component.onDestruction: popup.close()
    // Keys: on the closed control Enter and Space open the list, Up/Down/Home/End change the value.
    // With the list open Up/Down/Home/End move its highlight, a letter moves it to the next option
    // starting with it, Enter or Space choose the highlighted option and Escape closes the list
    // without choosing. The list never takes the focus, so the control keeps it throughout.
    // The key that opened the list is released afterwards: its release must not choose at once.
    property bool _openedByKey: false
    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat
                && !control.popup.visible) {
            event.accepted = true
            control._openedByKey = true
            control.popup.open()
        }
    }
    Keys.onReleased: (event) => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && control._openedByKey) {
            event.accepted = true
            if (!event.isAutoRepeat)
                control._openedByKey = false
        }
    }

    contentItem: Text {
        // A chosen name (a site, a printer) may be long: it may end in an ellipsis.
        property bool mayElide: true
        leftPadding: 14
        rightPadding: 36
        text: control.displayText
        font: control.font
        color: Theme.foreground
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: Icon {
        x: control.width - width - 12
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron"
        size: 16
        rotation: 90
        color: Theme.muted
    }
    background: Rectangle {
        radius: Theme.radius
        color: control.hovered ? Theme.mix(Theme.card, Theme.foreground, 0.03) : Theme.card
        border.width: 1
        border.color: Theme.border
        FocusRing { control: control }
    }
    delegate: T.ItemDelegate {
        id: option
        required property int index
        required property var modelData
        objectName: control.optionKeyPrefix.length === 0 ? ""
                  : control.optionKeyPrefix + (control.valueRole ? modelData[control.valueRole] : modelData)
        width: ListView.view ? ListView.view.width : 0
        implicitHeight: 40
        // Shown only with the list: an option torn down later never turns visible on its way out.
        visible: control.popup.visible
        hoverEnabled: true
        // The option the keys (or the pointer) are on; Enter or Space would choose it.
        highlighted: control.highlightedIndex === option.index
        text: control.textRole ? modelData[control.textRole] : modelData
        // A screen reader picks an option with its press action, as a tap would.
        Accessible.role: Accessible.ListItem
        Accessible.name: text
        Accessible.selectable: true
        Accessible.selected: control.currentIndex === option.index
        Accessible.onPressAction: option.clicked()
        contentItem: Text {
            leftPadding: 12
            text: option.text
            font.pixelSize: Theme.textBody
            font.weight: control.currentIndex === option.index ? Font.DemiBold : Font.Normal
            color: control.currentIndex === option.index ? Theme.accent : Theme.foreground
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Theme.radiusSmall
            color: option.highlighted ? Theme.alpha(Theme.accent, Theme.dark ? 0.22 : 0.12)
                 : option.hovered ? Theme.mutedBackground : "transparent"
            border.width: option.highlighted ? 1 : 0
            border.color: Theme.alpha(Theme.accent, 0.55)
            // A bar at the start marks the highlighted option without relying on colour alone.
            Rectangle {
                visible: option.highlighted
                x: 3
                width: 3
                height: parent.height - 14
                anchors.verticalCenter: parent.verticalCenter
                radius: 1.5
                color: Theme.accent
            }
        }
    }
    popup: T.Popup {
        // A popup takes no font from the items around it: the options read like the field.
        font: control.font
        y: control.height + 4
        width: control.width
        implicitHeight: Math.min(contentItem.implicitHeight + 12, 320)
        padding: 6
        contentItem: ListView {
            // A popup is no item: its list carries the drop-down's name for a screen reader.
            Accessible.role: Accessible.List
            Accessible.name: control.label.length > 0 ? control.label : control.displayText
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            // The highlighted option stays in view in a long list.
            onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
        }
        background: Rectangle {
            radius: Theme.radius
            color: Theme.card
            border.color: Theme.border
        }
    }
}
