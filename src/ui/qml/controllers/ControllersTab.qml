import QtQuick
import Quorvel
import QuorvelServices

/** The Profiles tab: the connected controller, the profiles and their controllers. */
TabPlaceholder {
    heading: Navigation.tabLabel("controllers", Root.language)
}
