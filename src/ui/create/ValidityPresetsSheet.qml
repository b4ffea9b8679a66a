pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

/** The editor of the one-tap durations of the create form: every change is stored at once. */
EditorScaffold {
    id: sheet
    objectName: "validity-presets-sheet"
    title: qsTr("Validity presets")
    description: qsTr("The one-tap durations on the create form. Add the ones you hand out.")

    ValidityPresetsEditorModel {
        id: editor
    }

    AppBusyIndicator {
        objectName: "preset-loading"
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
                objectName: "preset-row-" + modelData.minutes
                width: parent ? parent.width : 0
                title: modelData.label
                removeKey: "preset-remove-" + modelData.minutes
                removable: editor.canRemove
                listRows: rows
                onRemoveClicked: {
                    const minutes = modelData.minutes
                    Dialogs.confirmDestructive(qsTr("Remove preset?"),
                                               qsTr("“%1” is no longer offered as a one-tap duration.").arg(modelData.label),
                                               qsTr("Remove"), (confirmed) => {
                                                   if (!confirmed)
                                                       return
                                                   editor.remove(minutes)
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
        Row {
            width: parent.width
            spacing: 10
            AppTextField {
                objectName: "preset-amount"
                width: parent.width - unitSelect.width - 10
                placeholderText: qsTr("e.g. 10")
                inputMethodHints: Qt.ImhDigitsOnly
                text: editor.amountText
                onTextEdited: editor.amountText = text
                onAccepted: editor.add()
            }
            AppSelect {
                id: unitSelect
                objectName: "preset-unit"
                width: Math.min(160, parent.width / 2)
                model: editor.unitNames
                currentIndex: editor.unit
                onActivated: (index) => editor.unit = index
            }
        }
        Text {
            objectName: "preset-error"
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
            objectName: "preset-add"
            width: parent.width
            iconName: "plus"
            text: qsTr("Add preset")
            onClicked: editor.add()
        }
        AppButton {
            objectName: "preset-reset"
            width: parent.width
            variant: "ghost"
            text: qsTr("Reset to defaults")
            enabled: !editor.isDefault
            onClicked: editor.reset()
        }
    }
}
