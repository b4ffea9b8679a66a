pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * The application's name, version and build, the copyright line, the application's own licence
 * and below it the libraries' licences.
 */
Card {
    id: card
    objectName: "settings-about"
    padding: 20

    Component { id: licencePage; LicencePage {} }

    ColumnLayout {
        width: parent.width
        spacing: 14
        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            AppLogo {
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                Layout.alignment: Qt.AlignTop
                size: 48
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    objectName: "about-name"
                    Layout.fillWidth: true
                    text: ProductInfo.displayName
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.foreground
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    objectName: "about-version"
                    Layout.fillWidth: true
                    text: qsTr("Version %1 (build %2)").arg(ProductInfo.version).arg(ProductInfo.build)
                    font.pixelSize: 13
                    color: Theme.muted
                }
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    objectName: "about-copyright"
                    Layout.fillWidth: true
                    text: ProductInfo.copyright
                    font.pixelSize: 13
                    color: Theme.muted
                }
            }
        }
        SettingsRow {
            objectName: "about-website"
            Layout.fillWidth: true
            iconName: "globe"
            trailingIcon: "external"
            text: qsTr("Website")
            subtitle: ProductInfo.websiteUrl.replace("https://", "")
            onClicked: Qt.openUrlExternally(ProductInfo.websiteUrl)
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.border }
        Text {
            Layout.fillWidth: true
            text: qsTr("Open-source licences")
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Theme.foreground
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "about-own-licence"
            Layout.fillWidth: true
            text: qsTr("Quorvel is free software, licensed under the GNU General Public License version 3 or later.")
            font.pixelSize: 13
            color: Theme.muted
            wrapMode: Text.Wrap
        }
        SettingsRow {
            readonly property var entry: ProductInfo.ownLicence
            objectName: "licence-" + entry.key
            Layout.fillWidth: true
            iconName: "book"
            text: entry.name
            subtitle: entry.licence
            onClicked: Dialogs.showScaffoldDialog(licencePage,
                                                  { name: entry.name, licence: entry.licence, text: entry.text },
                                                  null)
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            text: qsTr("Quorvel is built with these libraries. Tap one to read its licence.")
            font.pixelSize: 13
            color: Theme.muted
            wrapMode: Text.Wrap
        }
        Repeater {
            model: ProductInfo.licences
            delegate: SettingsRow {
                required property var modelData
                objectName: "licence-" + modelData.key
                Layout.fillWidth: true
                iconName: "book"
                text: modelData.name
                subtitle: modelData.licence
                onClicked: Dialogs.showScaffoldDialog(licencePage,
                                                      { name: modelData.name, licence: modelData.licence, text: modelData.text },
                                                      null)
            }
        }
    }
}
