import QtQuick
import QtQuick.Layouts
import Quorvel
import QuorvelServices

/** The settings page shown in place of the current page while the settings are open. */
Flickable {
    id: view
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column
        width: view.width
        spacing: 12
        SectionLabel { text: qsTr("Language") }
        Card {
            Layout.fillWidth: true
            SegmentedControl {
                width: parent.width
                keyPrefix: "settings-language-"
                value: Bridge.chosenLanguage() || "system"
                options: [
                    { value: "system", label: qsTr("System") },
                    { value: "en", label: "English" },
                    { value: "de", label: "Deutsch" }
                ]
                onActivated: (choice) => {
                    value = choice
                    Bridge.selectLanguage(choice === "system" ? "" : choice)
                }
            }
        }
    }
}
