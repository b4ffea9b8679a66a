import QtQuick
import Quorvel

/** An optional number field of the create form: label, input (keyed `key`) and its error (`key` + "-error"). */
Column {
    id: field
    property string key
    property string label
    property string value
    property string error
    signal edited(string text)
    signal submitted()
    spacing: 6

    CreateFieldLabel { text: field.label }
    AppTextField {
        objectName: field.key
        width: parent.width
        text: field.value
        placeholderText: field.label
        inputMethodHints: Qt.ImhDigitsOnly
        invalid: field.error.length > 0
        onTextEdited: field.edited(text)
        onAccepted: field.submitted()
    }
    Text {
        objectName: field.key + "-error"
        width: parent.width
        visible: field.error.length > 0
        text: field.error
        font.pixelSize: Theme.textSmall
        color: Theme.destructive
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
