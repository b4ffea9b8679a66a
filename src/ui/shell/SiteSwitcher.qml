import QtQuick
import Quorvel

/**
 * The site every tab works on, as a drop-down: in the side panel, the phone header and the
 * "Choose a site" state. Shown only where there is more than one site.
 */
AppSelect {
    id: switcher
    objectName: "site-switcher"
    /** Whether the place shows it at all; it shows only with more than one site. */
    property bool shown: true
    SiteSwitcherModel { id: sites }
    visible: shown && sites.available
    model: sites.options
    textRole: "name"
    valueRole: "index"
    currentIndex: sites.selectedIndex
    label: qsTr("Site")
    displayText: currentIndex < 0 ? qsTr("Choose a site") : currentText
    optionKeyPrefix: "site-option-"
    onActivated: (index) => sites.select(index)
}
