import QtQuick
import Quorvel

/** The home: the page of the current tab inside the shell, with the bottom navigation on phones. */
AppScaffold {
    id: shell
    objectName: "home-shell"
    bottomNavigation: true

    /** Each tab's file: a tab is read and made when it is first shown, not with the shell. */
    readonly property var tabPages: ({
        create: "CreateTab.qml",
        vouchers: "VouchersTab.qml",
        wifi: "WifiTab.qml",
        controllers: "ControllersTab.qml"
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
            id: tabPage
            readonly property string shown: Navigation.shownTab(Shell.tab, Shell.visibleTabs)
            objectName: "tab-page-" + shown
            source: shell.tabPages[shown] ?? ""
            // Another tab: the focus goes to its first control, not back to the frame.
            onLoaded: if (!Shell.settingsOpen) PageFocus.enter(item)
            Connections {
                target: shell
                function onNewVoucherRequested() {
                    if (tabPage.shown === "create" && tabPage.item)
                        tabPage.item.focusName()
                }
            }
        }
    }
}
