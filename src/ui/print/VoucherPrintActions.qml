import QtQuick
import Quorvel

/**
 * "Print & export": opens the print wizard for `vouchers` (voucher values as the screen models
 * hand them out) and `wifiNetworks` (the state's visible networks when not given). Full width.
 */
AppButton {
    id: actions
    objectName: "open-print-wizard"
    property var vouchers: []
    property var wifiNetworks: undefined
    width: parent ? parent.width : implicitWidth
    large: true
    variant: "outline"
    iconName: "printer"
    text: qsTr("Print & export")
    onClicked: Dialogs.showVoucherPrintSheet(actions.vouchers, actions.wifiNetworks)
    Accessible.onPressAction: actions.clicked()
}
