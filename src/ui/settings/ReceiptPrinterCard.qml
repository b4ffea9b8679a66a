pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * The settings card of the receipt printer: none, a system printer or a network printer (address,
 * port, roll width), and a test ticket. The rules live in ReceiptPrinterCardModel.
 */
Card {
    id: card
    objectName: "settings-receipt-card"
    padding: 20

    ReceiptPrinterCardModel {
        id: receipt
        onTestPrinted: (message) => Dialogs.showToast("receipt-test-toast", qsTr("Test ticket"), message, false)
        onFailed: (message) => Dialogs.showErrorAlert(message, () => testButton.forceActiveFocus())
        onNotSaved: Dialogs.showToast("receipt-save-failed-toast", qsTr("Not saved"),
                                      qsTr("The keystore refused the write. The change works for now, but it will be gone the next time you open the app."),
                                      true)
    }

    ColumnLayout {
        width: parent.width
        spacing: 14

        SettingsCardHeader {
            Layout.fillWidth: true
            iconName: "receipt"
            title: qsTr("Receipt printer")
            description: qsTr("Print a ticket for each voucher on a 58 or 80 mm receipt roll.")
        }

        SegmentedControl {
            objectName: "receipt-kind"
            Layout.fillWidth: true
            keyPrefix: "receipt-kind-"
            enabled: receipt.loaded && !receipt.busy
            value: receipt.kind
            options: {
                Root.language
                return [
                    { value: "none", label: qsTr("None") },
                    { value: "system", label: qsTr("System printer") },
                    { value: "network", label: qsTr("Network printer") }
                ]
            }
            onActivated: (value) => receipt.kind = value
        }

        AppSelect {
            objectName: "receipt-system-printer"
            Layout.fillWidth: true
            visible: receipt.kind === "system" && receipt.systemPrinters.length > 0
            label: qsTr("Printer")
            optionKeyPrefix: "receipt-printer-"
            model: receipt.systemPrinters
            currentIndex: receipt.systemPrinters.indexOf(receipt.systemPrinter)
            displayText: currentIndex < 0 ? qsTr("Choose the receipt printer.") : currentText
            onActivated: (index) => {
                const name = receipt.systemPrinters[index]
                currentIndex = Qt.binding(() => receipt.systemPrinters.indexOf(receipt.systemPrinter))
                receipt.systemPrinter = name
            }
        }

        GridLayout {
            Layout.fillWidth: true
            visible: receipt.kind === "network"
            columns: card.width < 420 ? 1 : 2
            columnSpacing: 12
            rowSpacing: 6
            AppTextField {
                objectName: "receipt-host"
                Layout.fillWidth: true
                label: qsTr("Printer address")
                placeholderText: qsTr("IP address or host name")
                text: receipt.host
                invalid: receipt.hostError.length > 0
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhUrlCharactersOnly
                onTextEdited: receipt.host = text
                onEditingFinished: receipt.commit()
            }
            AppTextField {
                objectName: "receipt-port"
                Layout.preferredWidth: 110
                Layout.fillWidth: card.width < 420
                label: qsTr("Port")
                placeholderText: "9100"
                text: receipt.portText
                invalid: receipt.portError.length > 0
                inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: receipt.portText = text
                onEditingFinished: receipt.commit()
            }
        }

        Text {
            Layout.fillWidth: true
            visible: text.length > 0 && receipt.kind === "network"
            text: receipt.hostError.length > 0 ? receipt.hostError : receipt.portError
            color: Theme.destructive
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: receipt.kind !== "none"
            spacing: 6
            Text {
                text: qsTr("Paper width")
                color: Theme.muted
                font.pixelSize: 13
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            SegmentedControl {
                objectName: "receipt-paper"
                Layout.fillWidth: true
                keyPrefix: "receipt-paper-"
                enabled: !receipt.busy
                value: receipt.paperWidth
                options: [
                    { value: 58, label: "58 mm" },
                    { value: 80, label: "80 mm" }
                ]
                onActivated: (value) => receipt.paperWidth = value
            }
        }

        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: receipt.hint
            color: Theme.muted
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        AppButton {
            id: testButton
            objectName: "receipt-test-button"
            visible: receipt.kind !== "none"
            variant: "outline"
            iconName: receipt.busy ? "hourglass" : "printer"
            text: receipt.busy ? qsTr("Printing …") : qsTr("Print test ticket")
            enabled: receipt.canPrintTest
            onClicked: receipt.printTestTicket()
        }
    }
}
