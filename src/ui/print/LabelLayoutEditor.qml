pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * The label layout editor: heading, footer, sizes, QR position, which lines show, and named
 * templates of size and layout. Every change goes to the wizard, which owns the layout.
 */
Column {
    id: root
    objectName: "label-layout-editor"
    property PrintWizardModel wizard: null
    readonly property LabelLayoutEditorModel editor: editorModel
    spacing: 14

    LabelLayoutEditorModel {
        id: editorModel
        wizard: root.wizard
        onRemoved: (name) => Dialogs.showToast("template-deleted-toast", qsTr("Template “%1” deleted").arg(name), "", false)
    }

    component Caption: Text {
        width: parent ? parent.width : 0
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.muted
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    component Note: Text {
        width: parent ? parent.width : 0
        font.pixelSize: 13
        lineHeight: 1.3
        color: Theme.muted
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Caption { text: qsTr("Custom heading") }
    AppTextField {
        objectName: "layout-heading"
        width: parent.width
        placeholderText: qsTr("Custom heading")
        maximumLength: 100
        text: editorModel.headingText
        onTextEdited: editorModel.headingText = text
    }
    Caption { text: qsTr("Custom footer") }
    AppTextField {
        objectName: "layout-footer"
        width: parent.width
        placeholderText: qsTr("Custom footer")
        maximumLength: 100
        text: editorModel.footerText
        onTextEdited: editorModel.footerText = text
    }

    PrintSlider {
        objectName: "layout-font-scale"
        width: parent.width
        caption: qsTr("Text size (scale)")
        from: 0.7
        to: 1.5
        value: root.wizard ? root.wizard.fontScale : 1
        onMoved: (value) => root.wizard.setLayoutValue("fontScale", value)
    }
    PrintSlider {
        objectName: "layout-qr-scale"
        width: parent.width
        caption: qsTr("QR size (scale)")
        from: 0.6
        to: 1.2
        value: root.wizard ? root.wizard.qrScale : 1
        onMoved: (value) => root.wizard.setLayoutValue("qrScale", value)
    }
    PrintSlider {
        objectName: "layout-margin"
        width: parent.width
        caption: qsTr("Margin (mm)")
        from: 1
        to: 5
        value: root.wizard ? root.wizard.marginMm : 2.5
        onMoved: (value) => root.wizard.setLayoutValue("marginMm", value)
    }

    Caption { text: qsTr("QR position") }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: [{ value: "left", label: qsTr("Left") }, { value: "right", label: qsTr("Right") },
                    { value: "top", label: qsTr("Top") }]
            delegate: Chip {
                required property var modelData
                objectName: "layout-qr-" + modelData.value
                text: modelData.label
                focusPolicy: Qt.StrongFocus
                selected: root.wizard !== null && root.wizard.qrPosition === modelData.value
                Accessible.role: Accessible.RadioButton
                Accessible.checked: selected
                Accessible.onPressAction: clicked()
                onClicked: root.wizard.setLayoutValue("qrPosition", modelData.value)
            }
        }
    }

    Repeater {
        model: [{ field: "centerText", key: "layout-center-text", label: qsTr("Center text") },
                { field: "showQr", key: "layout-show-qr", label: qsTr("Show WiFi QR code") },
                { field: "showWifi", key: "layout-show-wifi", label: qsTr("Show WiFi name") },
                { field: "showName", key: "layout-show-name", label: qsTr("Show voucher name") },
                { field: "showDuration", key: "layout-show-duration", label: qsTr("Show validity") }]
        delegate: AppSwitch {
            required property var modelData
            objectName: modelData.key
            width: root.width
            text: modelData.label
            focusPolicy: Qt.StrongFocus
            checked: root.wizard !== null && root.wizard[modelData.field] === true
            Accessible.role: Accessible.CheckBox
            Accessible.checked: checked
            Accessible.onToggleAction: toggle()
            onToggled: root.wizard.setLayoutValue(modelData.field, checked)
        }
    }

    Note { text: qsTr("The voucher code stays visible. Text shrinks to fit when needed. Check QR readability on a test print.") }

    AppButton {
        objectName: "layout-reset"
        variant: "ghost"
        text: qsTr("Reset layout")
        onClicked: editorModel.resetLayout()
    }

    Rectangle { width: parent.width; height: 1; color: Theme.border }

    AppSelect {
        objectName: "layout-template-select"
        width: parent.width
        visible: editorModel.loaded && editorModel.templateNames.length > 0
        enabled: !editorModel.saving
        model: editorModel.templateNames
        currentIndex: editorModel.chosenIndex
        displayText: currentIndex < 0 ? qsTr("Load template") : editorModel.chosenName
        Accessible.name: qsTr("Load template")
        onActivated: (index) => editorModel.chooseTemplate(index)
    }
    Caption { text: qsTr("Template name") }
    AppTextField {
        objectName: "layout-template-name"
        width: parent.width
        placeholderText: qsTr("Template name")
        maximumLength: 60
        text: editorModel.templateName
        onTextEdited: editorModel.templateName = text
    }
    Note { text: qsTr("Saves size and layout on this device. The same name replaces the template.") }
    Flow {
        width: parent.width
        spacing: 8
        AppButton {
            objectName: "layout-save"
            variant: "tonal"
            text: qsTr("Save")
            enabled: editorModel.canSave
            onClicked: editorModel.save()
        }
        AppButton {
            objectName: "layout-delete"
            variant: "ghost"
            visible: editorModel.hasChosen
            enabled: !editorModel.saving
            text: qsTr("Delete template")
            onClicked: {
                const name = editorModel.chosenName
                Dialogs.confirmDestructive(qsTr("Delete template?"),
                                           qsTr("The template “%1” is deleted from this device.").arg(name),
                                           qsTr("Delete"),
                                           (confirmed) => { if (confirmed && editorModel.chosenName === name) editorModel.removeChosen() })
            }
        }
    }
    Text {
        objectName: "layout-template-error"
        width: parent.width
        visible: editorModel.failed
        text: qsTr("Could not load or save templates.")
        font.pixelSize: 13
        color: Theme.destructive
        wrapMode: Text.Wrap
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    AppButton {
        objectName: "layout-retry"
        visible: editorModel.failed && !editorModel.loaded
        variant: "ghost"
        text: qsTr("Retry loading")
        onClicked: editorModel.load()
    }
}
