import QtQuick
import Quorvel
import QuorvelServices

/** The Vouchers tab: the site's vouchers, searched, selected, revoked, printed and exported. */
TabPlaceholder {
    heading: Navigation.tabLabel("vouchers", Root.language)
}
