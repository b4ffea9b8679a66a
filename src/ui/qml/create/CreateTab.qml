import QtQuick
import Quorvel
import QuorvelServices

/** The Create tab: presets, the voucher form and the created voucher. */
TabPlaceholder {
    heading: Navigation.tabLabel("create", Root.language)
}
