import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * What a tab shows while the controller has several sites and none is chosen: the question and
 * the switcher, never an empty list that would claim there is nothing.
 */
Item {
    id: choose
    objectName: "choose-site"
    implicitHeight: column.implicitHeight
    // A site chosen here hides the question: the focus moves on to what the tab shows now, rather
    // than staying on a button that is gone.
    onVisibleChanged: if (!visible && PageFocus.isInside(Window.activeFocusItem, choose)) PageFocus.enterLater(parent)

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        spacing: 12
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "router"
            size: 40
            color: Theme.muted
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            text: qsTr("Choose a site")
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.foreground
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            text: qsTr("This controller has several sites. Choose the one whose vouchers and WiFi networks you want to see.")
            font.pixelSize: 14
            lineHeight: 1.3
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        SiteSwitcherModel { id: sites }
        AppButton {
            objectName: "choose-suggested-site"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: sites.suggestedName.length > 0
            large: true
            text: qsTr("Use “%1”").arg(sites.suggestedName)
            onClicked: sites.selectSuggested()
        }
        SiteSwitcher {
            objectName: "choose-site-switcher"
            Layout.fillWidth: true
        }
    }
}
