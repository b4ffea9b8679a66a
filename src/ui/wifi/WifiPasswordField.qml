pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * A WiFi password input: obscured unless revealed, a button that pastes from the clipboard
 * with a notice about what happened, and a hint. `text` is the input's text; `key` names the
 * input; `submitted` is the keyboard's done action.
 */
ColumnLayout {
    id: field
    property alias text: input.text
    property string key: "wifi-password"
    readonly property alias revealed: fieldModel.revealed
    readonly property alias input: input
    signal submitted()

    spacing: 10

    function focusInput() {
        input.forceActiveFocus()
    }

    WifiPasswordFieldModel {
        id: fieldModel
        onPasted: (text) => {
            input.text = text
            input.cursorPosition = text.length
        }
    }

    AppTextField {
        id: input
        objectName: field.key
        Layout.fillWidth: true
        rightPadding: 52
        placeholderText: qsTr("Password")
        echoMode: fieldModel.revealed ? TextInput.Normal : TextInput.Password
        passwordCharacter: "•"
        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                          | (fieldModel.revealed ? 0 : Qt.ImhHiddenText)
        EnterKey.type: Qt.EnterKeyDone
        label: qsTr("Password")
        onTextEdited: fieldModel.edited()
        onAccepted: field.submitted()

        IconButton {
            objectName: "wifi-password-visibility"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            boxSize: 36
            iconSize: 18
            iconName: fieldModel.revealed ? "eyeOff" : "eye"
            tip: fieldModel.revealed ? qsTr("Hide password") : qsTr("Show password")
            focusPolicy: Qt.TabFocus
            onClicked: fieldModel.toggleRevealed()
        }
    }

    AppButton {
        objectName: "wifi-paste-password"
        Layout.fillWidth: true
        implicitHeight: 48
        variant: "outline"
        iconName: "paste"
        text: qsTr("Paste password")
        enabled: !fieldModel.pasting
        onClicked: fieldModel.paste()
    }

    Text {
        Layout.fillWidth: true
        text: qsTr("Copy the Wi-Fi key from your password manager and paste it here. It is only saved when you confirm.")
        font.pixelSize: Theme.textSmall
        lineHeight: 1.3
        color: Theme.muted
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Text {
        id: pasteNotice
        objectName: "wifi-paste-notice"
        Layout.fillWidth: true
        visible: fieldModel.notice.length > 0
        text: fieldModel.notice
        font.pixelSize: 13
        color: Theme.foreground
        wrapMode: Text.Wrap
        // A live region: screen readers announce the text when it appears or changes.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        LiveRegion { target: pasteNotice; text: fieldModel.notice }
    }
}
