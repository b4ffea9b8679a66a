import QtQuick
import QtQuick.Layouts
import Quorvel

/** The landing without profiles: an illustration, a heading, a hint and "Set up profile". */
Item {
    id: empty
    signal activated()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width, 420)
        spacing: 14
        ControllerIllustration {
            objectName: "controller-illustration"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 240
            Layout.preferredHeight: 150
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: qsTr("Your first profile")
            font.pixelSize: 22
            font.weight: Font.Bold
            color: Theme.foreground
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            text: qsTr("Set up a profile with your first controller.\nYou can add more controllers afterwards.")
            font.pixelSize: 14
            lineHeight: 1.4
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AppButton {
            objectName: "add-controller-button"
            Layout.fillWidth: true
            Layout.topMargin: 8
            large: true
            iconName: "plus"
            text: qsTr("Set up profile")
            onClicked: empty.activated()
        }
    }
}
