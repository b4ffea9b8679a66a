pragma Singleton
import QtQuick
import Quorvel

/** Labels and icons of the home tabs and the titles of the shell. */
QtObject {
    /** Pass `Root.language` so bindings follow a language switch. */
    function tabLabel(name: string, language: string): string {
        switch (name) {
        case "create": return qsTr("Create")
        case "vouchers": return qsTr("Vouchers")
        case "wifi": return qsTr("WiFi")
        case "controllers": return qsTr("Profiles")
        }
        return name
    }
    function tabIcon(name: string): string {
        switch (name) {
        case "create": return "ticket"
        case "vouchers": return "receipt"
        case "wifi": return "wifi"
        case "controllers": return "folders"
        }
        return ""
    }
    /** The tab shown for a state: the current one, or the first when it is not visible. */
    function shownTab(tab: string, visibleTabs: var): string {
        return visibleTabs.indexOf(tab) >= 0 ? tab : visibleTabs[0]
    }
    function shellTitle(language: string): string {
        if (Shell.settingsOpen)
            return qsTr("Settings")
        if (Shell.screen === "addController")
            return qsTr("Add controller")
        if (Shell.screen === "connect")
            return qsTr("Profiles and controllers")
        return tabLabel(shownTab(Shell.tab, Shell.visibleTabs), language)
    }
}
