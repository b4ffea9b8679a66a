import QtQuick
import Quorvel
import QuorvelServices

/** The WiFi tab: the site's WiFi networks with their passwords and join codes. */
TabPlaceholder {
    heading: Navigation.tabLabel("wifi", Root.language)
}
