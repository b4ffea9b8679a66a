import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * The print wizard: choose A4 sheet or labels and the vouchers, set up the labels, then check the
 * preview and print or share. Opened by Dialogs.showVoucherPrintSheet with `vouchers` (voucher
 * values) and optionally `wifiNetworks` (else the state's visible networks).
 */
EditorScaffold {
    id: wizard
    objectName: "print-wizard"
    property var vouchers: []
    property var wifiNetworks: undefined
    readonly property PrintWizardModel model: wizardModel

    title: qsTr("Print & export")
    closable: !wizardModel.busy
    closeAction: () => { if (wizardModel.canClose()) wizard.finished(undefined) }

    onWifiNetworksChanged: applyNetworks()
    Component.onCompleted: applyNetworks()
    function applyNetworks() {
        if (wizard.wifiNetworks !== undefined && wizard.wifiNetworks !== null)
            wizardModel.wifiNetworks = wizard.wifiNetworks
    }

    /** Enter: the next step, when it may be taken. */
    function advance() {
        if (wizardModel.step < 2 && wizardModel.nextEnabled)
            wizardModel.next()
    }
    /** Escape or the system's back: one step back; closes on the first step; never while busy. */
    function goBack() {
        if (wizardModel.busy)
            return
        if (wizardModel.step === 0)
            wizard.finished(undefined)
        else
            wizardModel.back()
    }
    Keys.onReturnPressed: (event) => { wizard.advance(); event.accepted = true }
    Keys.onEnterPressed: (event) => { wizard.advance(); event.accepted = true }
    Keys.onEscapePressed: (event) => { wizard.goBack(); event.accepted = true }
    Keys.onBackPressed: (event) => { wizard.goBack(); event.accepted = true }

    PrintWizardModel {
        id: wizardModel
        vouchers: wizard.vouchers
        onStepEntered: {
            wizard.forceActiveFocus()
            wizard.scrollController.contentY = 0
        }
        onFailed: (message) => Dialogs.showErrorAlert(message, () => wizard.focusPrintButton())
        onOutputFinished: wizard.focusPrintButton()
        onNoPrinter: (message) => Dialogs.showScaffoldDialog(noPrinterDialog, { message: message }, (result) => {
            if (result === "pdf")
                wizardModel.sharePdf()
            wizard.focusPrintButton()
        })
        onPrintersListed: (names) => Dialogs.showScaffoldDialog(printersDialog, { names: names }, null)
    }
    Component {
        id: printersDialog
        PrintersDialog {}
    }
    Component {
        id: noPrinterDialog
        NoPrinterDialog {}
    }

    /** The control named `name` inside `item`, or null. */
    function findNamed(item: Item, name: string): Item {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    /** After printing (or its dialogs) the focus returns to the print button. */
    function focusPrintButton() {
        const button = findNamed(wizard, wizard.printKey)
        if (button && button.visible)
            button.forceActiveFocus()
    }

    readonly property string printText: wizardModel.busy ? qsTr("Preparing …")
        : !wizardModel.labelMode ? qsTr("Print A4 sheet")
        : wizardModel.testLabel ? qsTr("Print test label") : qsTr("Print label")
    readonly property string printKey: !wizardModel.labelMode ? "print-button"
        : wizardModel.testLabel ? "test-label-button" : "print-label-button"

    actions: {
        const backAction = { text: qsTr("Back"), variant: "ghost", key: "print-back", enabled: !wizardModel.busy,
                             onTriggered: () => wizardModel.back() }
        switch (wizardModel.step) {
        case 0:
            return [{ text: wizardModel.labelMode ? qsTr("Set up label") : qsTr("Preview & output"), variant: "primary",
                      key: "print-next", onTriggered: () => wizardModel.next() }]
        case 1:
            return [backAction, { text: qsTr("Preview & output"), variant: "primary", key: "print-next",
                                  enabled: wizardModel.nextEnabled, onTriggered: () => wizardModel.next() }]
        default:
            return [backAction, { text: wizard.printText, variant: "primary", key: wizard.printKey,
                                  icon: wizardModel.busy ? "hourglass" : "printer",
                                  enabled: !wizardModel.busy && wizardModel.readyToOutput,
                                  onTriggered: () => wizardModel.print() }]
        }
    }

    component Hint: Text {
        width: parent ? parent.width : 0
        font.pixelSize: 13
        lineHeight: 1.3
        color: Theme.warning
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    component FieldCaption: Text {
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.muted
        wrapMode: Text.Wrap
    }

    Column {
        id: body
        width: parent.width
        spacing: 18

        PrintProgressStrip {
            objectName: "print-progress"
            width: parent.width
            steps: wizardModel.steps
            current: wizardModel.stepPosition
        }

        Column {
            width: parent.width
            spacing: 6
            Text {
                objectName: "print-step-title"
                width: parent.width
                text: wizardModel.steps[wizardModel.stepPosition] || ""
                font.pixelSize: Theme.textLarge + 1
                font.weight: Font.Bold
                color: Theme.foreground
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "print-step-guidance"
                width: parent.width
                text: wizardModel.step === 0 ? qsTr("How would you like to output your vouchers?")
                    : wizardModel.step === 1 ? qsTr("Choose the WiFi network and paper size. Adjust the layout if needed.")
                    : qsTr("Check the preview. When you print, choose your printer in the system dialog.")
                font.pixelSize: Theme.textBody
                lineHeight: 1.4
                color: Theme.muted
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        // ---- Step 0: format and vouchers ----
        Column {
            objectName: "print-step-format"
            width: parent.width
            spacing: 12
            visible: wizardModel.step === 0

            PrintFormatCard {
                objectName: "print-format-a4"
                width: parent.width
                iconName: "sheet"
                text: qsTr("A4 sheet")
                description: qsTr("Multiple vouchers on one sheet. Print or share as a PDF.")
                chosen: !wizardModel.labelMode
                enabled: !wizardModel.busy
                onClicked: wizardModel.labelMode = false
            }
            PrintFormatCard {
                objectName: "print-format-label"
                width: parent.width
                iconName: "label"
                text: qsTr("Individual labels")
                description: qsTr("One voucher per label, with an optional WiFi QR code.")
                chosen: wizardModel.labelMode
                enabled: !wizardModel.busy
                onClicked: wizardModel.labelMode = true
            }
            PrintSection {
                key: "print-selection"
                width: parent.width
                title: qsTr("%1 vouchers selected").arg(wizardModel.selectedCount)
                Column {
                    width: parent.width
                    spacing: 4
                    Row {
                        width: parent.width
                        spacing: 8
                        AppButton {
                            objectName: "print-select-all"
                            variant: "ghost"
                            text: qsTr("Select all")
                            enabled: !wizardModel.busy && wizardModel.selectedCount < wizardModel.voucherCount
                            onClicked: wizardModel.selectAll(true)
                        }
                        AppButton {
                            objectName: "print-select-none"
                            variant: "ghost"
                            text: qsTr("Select none")
                            enabled: !wizardModel.busy && wizardModel.selectedCount > 0
                            onClicked: wizardModel.selectAll(false)
                        }
                    }
                    ListView {
                        id: voucherList
                        objectName: "print-selection-list"
                        width: parent.width
                        height: Math.min(contentHeight, 320)
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: wizardModel.selection
                        // Keys from the focused tick box: Up/Down by one, Home/End (also with Ctrl)
                        // to the ends, Page Up/Down by the rows shown; Ctrl+A ticks every voucher.
                        function focusRow(index: int) {
                            if (count === 0)
                                return
                            const row = Math.max(0, Math.min(count - 1, index))
                            positionViewAtIndex(row, ListView.Contain)
                            const item = itemAtIndex(row)
                            if (item)
                                item.forceActiveFocus(Qt.TabFocusReason)
                        }
                        function focusedRow(): int {
                            for (let p = Window.activeFocusItem; p; p = p.parent)
                                if (p.parent === contentItem)
                                    return indexAt(p.x + 1, p.y + 1)
                            return -1
                        }
                        Keys.onPressed: (event) => {
                            const from = focusedRow()
                            const page = Math.max(1, Math.floor(height / 40))
                            if (event.key === Qt.Key_A && (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier))) {
                                if (!wizardModel.busy)
                                    wizardModel.selectAll(true)
                            } else if (from < 0) {
                                return
                            } else if (event.key === Qt.Key_Up) {
                                focusRow(from - 1)
                            } else if (event.key === Qt.Key_Down) {
                                focusRow(from + 1)
                            } else if (event.key === Qt.Key_Home) {
                                focusRow(0)
                            } else if (event.key === Qt.Key_End) {
                                focusRow(count - 1)
                            } else if (event.key === Qt.Key_PageUp) {
                                focusRow(from - page)
                            } else if (event.key === Qt.Key_PageDown) {
                                focusRow(from + page)
                            } else {
                                return
                            }
                            event.accepted = true
                        }
                        delegate: PrintCheckBox {
                            required property string voucherId
                            required property string code
                            required property bool selected
                            objectName: "print-select-" + voucherId
                            width: ListView.view.width
                            text: code
                            checked: selected
                            font.family: Theme.monoFamily
                            onToggled: wizardModel.setSelected(voucherId, checked)
                        }
                    }
                }
            }
        }

        // ---- Step 1: label set-up ----
        Column {
            objectName: "print-step-setup"
            width: parent.width
            spacing: 12
            visible: wizardModel.step === 1

            Column {
                width: parent.width
                spacing: 2
                AppSwitch {
                    objectName: "print-test-mode"
                    width: parent.width
                    text: qsTr("Test label")
                    focusPolicy: Qt.StrongFocus
                    checked: wizardModel.testLabel
                    Accessible.role: Accessible.CheckBox
                    Accessible.checked: checked
                    Accessible.description: qsTr("Sample data – not a valid voucher.")
                    Accessible.onToggleAction: toggle()
                    onToggled: wizardModel.testLabel = checked
                }
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    text: qsTr("Sample data – not a valid voucher.")
                    font.pixelSize: 13
                    color: Theme.muted
                    wrapMode: Text.Wrap
                }
            }

            Column {
                width: parent.width
                spacing: 10
                visible: !wizardModel.testLabel

                FieldCaption {
                    width: parent.width
                    visible: networkSelect.visible
                    text: qsTr("Guest WiFi from controller")
                }
                AppSelect {
                    id: networkSelect
                    objectName: "label-controller-network"
                    width: parent.width
                    visible: wizardModel.controllerNetworkNames.length > 0
                    model: wizardModel.controllerNetworkNames
                    // The network whose values are in the fields; the placeholder when they hold none.
                    currentIndex: wizardModel.chosenNetwork
                    displayText: currentIndex < 0 ? qsTr("Guest WiFi from controller") : currentText
                    Accessible.name: qsTr("Guest WiFi from controller")
                    onActivated: (index) => {
                        currentIndex = Qt.binding(() => wizardModel.chosenNetwork)
                        wizardModel.chooseNetwork(index)
                    }
                }
                FieldCaption { width: parent.width; text: qsTr("WiFi name (SSID)") }
                AppTextField {
                    objectName: "label-ssid"
                    width: parent.width
                    placeholderText: qsTr("WiFi name (SSID)")
                    text: wizardModel.ssid
                    onTextEdited: wizardModel.ssid = text
                }
                PrintCheckBox {
                    objectName: "label-open-wifi"
                    width: parent.width
                    text: qsTr("Open WiFi (no password)")
                    checked: wizardModel.openWifi
                    onToggled: wizardModel.openWifi = checked
                }
                FieldCaption { width: parent.width; visible: !wizardModel.openWifi; text: qsTr("WiFi password") }
                AppTextField {
                    objectName: "label-wifi-password"
                    width: parent.width
                    visible: !wizardModel.openWifi
                    placeholderText: qsTr("WiFi password")
                    echoMode: TextInput.Normal
                    text: wizardModel.password
                    onTextEdited: wizardModel.password = text
                    Accessible.description: wizardModel.passwordNote
                }
                Hint {
                    objectName: "label-password-note"
                    visible: text.length > 0 && !wizardModel.openWifi
                    text: wizardModel.passwordNote
                }
                Hint {
                    objectName: "label-wifi-hint"
                    visible: !wizardModel.labelReady
                    text: qsTr("Enter the WiFi name and password, or select open WiFi.")
                }
            }

            SectionLabel {
                width: parent.width
                topPadding: 8
                text: qsTr("Initial label size — adjust paper in the print dialog")
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: wizardModel.readySizes
                    delegate: Chip {
                        required property var modelData
                        required property int index
                        objectName: "label-size-" + modelData.width + "x" + modelData.height
                        text: modelData.label
                        selected: modelData.chosen
                        enabled: !wizardModel.busy
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.RadioButton
                        Accessible.checked: selected
                        Accessible.onPressAction: clicked()
                        onClicked: wizardModel.chooseReadySize(index)
                    }
                }
            }
            RowLayout {
                width: parent.width
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 6
                    FieldCaption { text: qsTr("Width (mm)") }
                    AppTextField {
                        objectName: "label-width"
                        Layout.fillWidth: true
                        implicitWidth: 100
                        placeholderText: qsTr("Width (mm)")
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        invalid: !wizardModel.labelSizeValid
                        text: wizardModel.widthText
                        onTextEdited: wizardModel.widthText = text
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 6
                    FieldCaption { text: qsTr("Height (mm)") }
                    AppTextField {
                        objectName: "label-height"
                        Layout.fillWidth: true
                        implicitWidth: 100
                        placeholderText: qsTr("Height (mm)")
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        invalid: !wizardModel.labelSizeValid
                        text: wizardModel.heightText
                        onTextEdited: wizardModel.heightText = text
                    }
                }
            }
            Hint {
                objectName: "label-size-hint"
                visible: !wizardModel.labelSizeValid
                text: qsTr("Enter a width of 30–150 mm and a height of 20–100 mm.")
            }

            PrintSection {
                id: layoutSection
                key: "layout-editor-toggle"
                width: parent.width
                title: qsTr("Edit label layout")
                Binding {
                    target: wizardModel
                    property: "layoutEditorOpen"
                    value: layoutSection.expanded
                }
                GridLayout {
                    id: layoutGrid
                    width: parent.width
                    // The live label beside the controls; at phone width above them, as wide as
                    // the column, so it stays in view while they change it.
                    readonly property bool narrow: width < 520
                    columns: narrow ? 1 : 2
                    columnSpacing: 16
                    rowSpacing: 14
                    Loader {
                        Layout.row: layoutGrid.narrow ? 1 : 0
                        Layout.column: 0
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        // Made anew each time the section opens, so the templates load again.
                        active: layoutSection.expanded
                        sourceComponent: LabelLayoutEditor {
                            wizard: wizardModel
                        }
                    }
                    PrintPreviewPane {
                        objectName: "layout-preview"
                        /** The label's height for a width, from its page's proportions (inside the pane's margins). */
                        function heightFor(paneWidth: real): real {
                            const page = preview ? preview.pageSize : Qt.size(0, 0)
                            if (!page || page.width <= 0 || page.height <= 0)
                                return 180
                            return Math.max(100, Math.min(280, (paneWidth - 24) * page.height / page.width + 24))
                        }
                        Layout.row: 0
                        Layout.column: layoutGrid.narrow ? 0 : 1
                        Layout.fillWidth: true
                        Layout.preferredWidth: layoutGrid.narrow ? layoutGrid.width : 220
                        Layout.maximumWidth: layoutGrid.narrow ? layoutGrid.width : 260
                        Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                        Layout.preferredHeight: layoutGrid.narrow ? heightFor(layoutGrid.width) : 180
                        visible: layoutSection.expanded && wizardModel.labelSizeValid
                        preview: wizardModel.layoutPreview
                        Accessible.name: qsTr("Label preview")
                    }
                }
            }

            Hint {
                objectName: "label-select-hint"
                visible: !wizardModel.testLabel && wizardModel.selectedCount === 0
                text: qsTr("Select at least one voucher to preview.")
            }
        }

        // ---- Step 2: preview and output ----
        Column {
            objectName: "print-step-output"
            width: parent.width
            spacing: 12
            visible: wizardModel.step === 2

            Card {
                width: parent.width
                color: Theme.mutedBackground
                Text {
                    objectName: "print-summary"
                    width: parent.width
                    text: wizardModel.summary
                    font.pixelSize: Theme.textBody
                    font.weight: Font.DemiBold
                    color: Theme.foreground
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                objectName: "print-test-note"
                width: parent.width
                visible: wizardModel.labelMode && wizardModel.testLabel
                text: qsTr("Sample data – not a valid voucher.")
                font.pixelSize: 13
                color: Theme.warning
                wrapMode: Text.Wrap
            }
            PrintPreviewPane {
                width: parent.width
                height: 320
                visible: wizardModel.hasPreviewContent
                preview: wizardModel.preview
            }
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                objectName: "print-preview-empty"
                width: parent.width
                visible: !wizardModel.hasPreviewContent
                text: qsTr("Select at least one voucher to preview.")
                font.pixelSize: Theme.textBody
                color: Theme.muted
                wrapMode: Text.Wrap
            }
            AppButton {
                objectName: wizardModel.labelMode ? "save-label-pdf-button" : "save-pdf-button"
                width: parent.width
                variant: "outline"
                iconName: "share"
                text: wizardModel.labelMode ? qsTr("Save PDF") : qsTr("Save / share A4 PDF")
                enabled: !wizardModel.busy && wizardModel.readyToOutput
                onClicked: wizardModel.sharePdf()
            }
            AppButton {
                objectName: "check-printers-button"
                width: parent.width
                variant: "ghost"
                iconName: "printer"
                text: qsTr("Check printers")
                enabled: !wizardModel.busy
                onClicked: wizardModel.checkPrinters()
            }
        }
    }
}
