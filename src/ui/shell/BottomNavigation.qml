import QtQuick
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
            delegate: Pressable {
                id: item
                required property string modelData
                readonly property bool current: Navigation.shownTab(Shell.tab, Shell.visibleTabs) === modelData
                objectName: "tab-" + modelData
                width: nav.width / Shell.visibleTabs.length
                height: parent.height
                ringMargin: -2
                text: Navigation.tabLabel(modelData, Root.language)
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                Accessible.checked: current
                onClicked: Shell.selectTab(modelData)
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
