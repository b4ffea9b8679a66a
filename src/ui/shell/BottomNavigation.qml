import QtQuick
import QtQuick.Templates as T
import Quorvel

/** The floating tab bar of the phone layout. */
LiquidGlass {
    id: nav
    radius: 18
    height: 64
    Accessible.role: Accessible.PageTabList

    Row {
        width: nav.width
        height: nav.height - 16
        Repeater {
            model: Shell.visibleTabs
            // A tab button: a screen reader hears a page tab (Qt 6.4 gives a control the role of
            // its class), selected while it is the current tab.
            delegate: T.TabButton {
                id: item
                required property string modelData
                readonly property bool current: Navigation.shownTab(Shell.tab, Shell.visibleTabs) === modelData
                objectName: "tab-" + modelData
                width: nav.width / Shell.visibleTabs.length
                height: parent.height
                focusPolicy: Qt.StrongFocus
                activeFocusOnTab: true
                hoverEnabled: true
                checked: current
                text: Navigation.tabLabel(modelData, Root.language)
                Accessible.name: text
                Accessible.onPressAction: item.clicked()
                AccessibleState { target: item; selected: item.current }
                Keys.onReturnPressed: item.clicked()
                Keys.onEnterPressed: item.clicked()
                onToggled: checked = Qt.binding(() => item.current)
                onClicked: Shell.selectTab(modelData)
                FocusRing { control: item; margin: -2 }
                contentItem: Column {
                    spacing: 3
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: Navigation.tabIcon(item.modelData)
                        size: 22
                        color: item.current ? Theme.accent : Theme.muted
                    }
                    Text {
                        width: parent.width
                        text: item.text
                        font.pixelSize: 11
                        font.weight: item.current ? Font.DemiBold : Font.Normal
                        color: item.current ? Theme.accent : Theme.muted
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                background: Item {}
            }
        }
    }
}
