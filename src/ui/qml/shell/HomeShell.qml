import QtQuick
import Quorvel
import QuorvelServices

/** The home: the page of the current tab inside the shell, with the bottom navigation on phones. */
AppScaffold {
    id: shell
    objectName: "home-shell"
    bottomNavigation: true
    page: Component {
        TabPlaceholder {
            objectName: "tab-page-" + Navigation.shownTab(Bridge.tab, Bridge.visibleTabs)
            heading: Navigation.tabLabel(Navigation.shownTab(Bridge.tab, Bridge.visibleTabs), Root.language)
        }
    }
}
