import QtQuick
import Quorvel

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

    /** Ctrl+N reached the create tab: its form takes the focus in the name field. */
    signal newVoucherRequested()

    Shortcut {
        sequences: ["Ctrl+N", "Meta+N"]
        enabled: Shell.screen === "home" && (!Dialogs.host || Dialogs.host.depth === 0)
        onActivated: {
            Shell.closeSettings()
            Shell.selectTab("create")
            Qt.callLater(shell.newVoucherRequested)
        }
    }

    page: Component {
        Loader {
            readonly property string shown: Navigation.shownTab(Shell.tab, Shell.visibleTabs)
            objectName: "tab-page-" + shown
            sourceComponent: shell.tabPages[shown] ?? null
            // Another tab: the focus goes to its first control, not back to the frame.
            onLoaded: if (!Shell.settingsOpen) PageFocus.enter(item)
        }
    }

    Component {
        id: createTab
        CreateTab {
            id: createPage
            Connections {
                target: shell
                function onNewVoucherRequested() { createPage.focusName() }
            }
        }
    }
    Component { id: vouchersTab; VouchersTab {} }
    Component { id: wifiTab; WifiTab {} }
    Component { id: controllersTab; ControllersTab {} }
}
