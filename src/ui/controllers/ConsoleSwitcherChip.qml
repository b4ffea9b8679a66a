import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * Under the title of the phone header: the selected profile (and its active controller when it
 * has several) as a chip that opens the console switcher; without a profile the maker's by-line.
 */
Item {
    id: root
    implicitHeight: profiles.hasSelectedProfile ? chip.implicitHeight : byLine.implicitHeight
    implicitWidth: profiles.hasSelectedProfile ? chip.implicitWidth : byLine.implicitWidth

    ProfilesModel { id: profiles; context: TileContext.Switcher }

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        id: byLine
        objectName: "maker-byline"
        visible: !profiles.hasSelectedProfile
        width: root.width
        text: qsTr("by %1").arg(ProductInfo.makerName)
        font.pixelSize: 13
        color: Theme.muted
        elide: Text.ElideRight
    }

    Pressable {
        id: chip
        objectName: "console-switcher"
        visible: profiles.hasSelectedProfile
        width: Math.min(implicitWidth, root.width)
        implicitHeight: 30
        implicitWidth: row.implicitWidth + 24
        hoverEnabled: true
        text: profiles.chipLabel
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Profiles and controllers") + ": " + text
        Accessible.onPressAction: chip.clicked()
        onClicked: Dialogs.showConsoleSwitcher()

        background: Rectangle {
            radius: height / 2
            color: chip.hovered ? Theme.mutedBackground : Theme.alpha(Theme.mutedBackground, 0.6)
            border.width: 1
            border.color: Theme.border
        }
        contentItem: Item {
            RowLayout {
                id: row
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 10
                spacing: 6
                Icon {
                    name: profiles.proxy ? "shield" : "router"
                    size: 14
                    color: Theme.accent
                }
                Text {
                    Layout.fillWidth: true
                    // Names of a profile and a controller: long ones may end in an ellipsis.
                    property bool mayElide: true
                    text: chip.text
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Theme.foreground
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Icon {
                    name: "chevronDown"
                    size: 14
                    color: Theme.muted
                }
            }
        }
    }
}
