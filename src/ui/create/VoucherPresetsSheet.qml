pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

/** The editor of the quick-create presets: every change is stored at once. */
EditorScaffold {
    id: sheet
    objectName: "voucher-presets-sheet"
    title: qsTr("Quick-create presets")
    description: qsTr("One-tap templates on the create form.")

    VoucherPresetsEditorModel {
        id: editor
    }

    AppBusyIndicator {
        objectName: "vpreset-loading"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !editor.loaded
        running: visible
    }

    Column {
        id: rows
        width: parent.width
        spacing: 10
        visible: editor.loaded

        Repeater {
            model: editor.rows
            delegate: PresetEditorRow {
                required property var modelData
                required property int index
                objectName: "vpreset-row-" + modelData.label
                width: parent ? parent.width : 0
                title: modelData.label
                subtitle: modelData.summary
                removeKey: "vpreset-remove-" + modelData.label
                removable: editor.canRemove
                printable: true
                printAfterCreate: modelData.printAfterCreate
                onPrintToggled: (on) => editor.setPrintAfterCreate(index, on)
                listRows: rows
                onRemoveClicked: {
                    const row = index
                    Dialogs.confirmDestructive(qsTr("Remove preset?"),
                                               qsTr("“%1” is no longer offered as a one-tap voucher.").arg(modelData.label),
                                               qsTr("Remove"), (confirmed) => {
                                                   if (!confirmed)
                                                       return
                                                   editor.remove(row)
                                                   Dialogs.showToast("preset-removed-toast", qsTr("Preset removed"), "", false)
                                               })
                }
            }
        }

        Item { width: 1; height: 10 }
        Text {
            width: parent.width
            text: qsTr("Add a preset")
            font.pixelSize: Theme.textLarge
            font.weight: Font.Bold
            color: Theme.foreground
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        AppTextField {
            objectName: "vpreset-label"
            width: parent.width
            placeholderText: qsTr("Name, e.g. Weekend pass")
            text: editor.labelText
            onTextEdited: editor.labelText = text
            onAccepted: editor.add()
        }
        Row {
            width: parent.width
            spacing: 10
            AppTextField {
                objectName: "vpreset-amount"
                width: parent.width - unitSelect.width - 10
                placeholderText: qsTr("Validity, e.g. 3")
                inputMethodHints: Qt.ImhDigitsOnly
                text: editor.amountText
                onTextEdited: editor.amountText = text
                onAccepted: editor.add()
            }
            AppSelect {
                id: unitSelect
                objectName: "vpreset-unit"
                width: Math.min(160, parent.width / 2)
                model: editor.unitNames
                currentIndex: editor.unit
                onActivated: (index) => editor.unit = index
            }
        }
        Row {
            width: parent.width
            spacing: 10
            Column {
                width: (parent.width - 10) / 2
                spacing: 6
                CreateFieldLabel { text: qsTr("Guests") }
                AppTextField {
                    objectName: "vpreset-guests"
                    label: qsTr("Guests")
                    width: parent.width
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: editor.guestsText
                    onTextEdited: editor.guestsText = text
                    onAccepted: editor.add()
                }
            }
            Column {
                width: (parent.width - 10) / 2
                spacing: 6
                CreateFieldLabel { text: qsTr("Vouchers") }
                AppTextField {
                    objectName: "vpreset-count"
                    label: qsTr("Vouchers")
                    width: parent.width
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: editor.countText
                    onTextEdited: editor.countText = text
                    onAccepted: editor.add()
                }
            }
        }
        Text {
            objectName: "vpreset-error"
            width: parent.width
            visible: editor.error.length > 0
            text: editor.error
            font.pixelSize: Theme.textSmall
            color: Theme.destructive
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        AppButton {
            objectName: "vpreset-add"
            width: parent.width
            iconName: "plus"
            text: qsTr("Add preset")
            onClicked: editor.add()
        }
        AppButton {
            objectName: "vpreset-reset"
            width: parent.width
            variant: "ghost"
            text: qsTr("Reset to defaults")
            enabled: !editor.isDefault
            onClicked: editor.reset()
        }
    }
}
