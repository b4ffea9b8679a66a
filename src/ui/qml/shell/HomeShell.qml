import QtQuick
import Quorvel
import QuorvelServices

/** The home: the page of the current tab inside the shell, with the bottom navigation on phones. */
AppScaffold {
    id: shell
    objectName: "home-shell"
    bottomNavigation: true

    readonly property var tabPages: ({
        create: createTab,
        vouchers: vouchersTab,
        wifi: wifiTab,
        controllers: controllersTab
    })

    page: Component {
        Loader {
            readonly property string shown: Navigation.shownTab(Bridge.tab, Bridge.visibleTabs)
            objectName: "tab-page-" + shown
            sourceComponent: shell.tabPages[shown] ?? null
        }
    }

    Component { id: createTab; CreateTab {} }
    Component { id: vouchersTab; VouchersTab {} }
    Component { id: wifiTab; WifiTab {} }
    Component { id: controllersTab; ControllersTab {} }
}
