pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * The settings page shown in place of the current page while the settings are open: one
 * scrolling column of cards (language, tray, WiFi tab, lock, presets, resources, about).
 */
Flickable {
    id: view
    objectName: "settings-page"
    contentHeight: column.implicitHeight + 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    SettingsModel {
        id: settings
        onNotSaved: Dialogs.showToast("save-failed-toast", qsTr("Not saved"),
                                      qsTr("The keystore refused the write. The change works for now, but it will be gone the next time you open the app."),
                                      true)
    }

    Shortcut {
        sequence: "Escape"
        enabled: view.visible && Shell.settingsOpen && !languageSelect.popup.visible
                 && (Dialogs.host === null || Dialogs.host.depth === 0)
        onActivated: Shell.closeSettings()
    }

    ColumnLayout {
        id: column
        width: view.width
        spacing: 16

        // 1. Language
        Card {
            objectName: "settings-language-card"
            Layout.fillWidth: true
            padding: 20
            ColumnLayout {
                width: parent.width
                spacing: 14
                SettingsCardHeader {
                    Layout.fillWidth: true
                    iconName: "globe"
                    title: qsTr("Language")
                    description: qsTr("Choose the language used throughout the app.")
                }
                AppSelect {
                    id: languageSelect
                    objectName: "settings-language-" + settings.language
                    Layout.fillWidth: true
                    optionKeyPrefix: "language-"
                    label: qsTr("Language")
                    textRole: "label"
                    valueRole: "value"
                    enabled: !settings.saving && !settings.languageLoading
                    model: {
                        Root.language
                        return [
                            { value: "system", label: qsTr("System language") },
                            { value: "de", label: "Deutsch" },
                            { value: "en", label: "English" }
                        ]
                    }
                    currentIndex: settings.language === "de" ? 1 : settings.language === "en" ? 2 : 0
                    onActivated: (index) => {
                        const value = model[index].value
                        currentIndex = Qt.binding(() => settings.language === "de" ? 1 : settings.language === "en" ? 2 : 0)
                        settings.selectLanguage(value)
                    }
                }
            }
        }

        // 2. Tray
        Card {
            objectName: "settings-tray-card"
            Layout.fillWidth: true
            padding: 20
            SettingsCardHeader {
                width: parent.width
                iconName: "tray"
                title: qsTr("Minimize to system tray")
                description: qsTr("Keep the app in the system tray; closing the window hides it instead of quitting.")
                AppSwitch {
                    id: traySwitch
                    objectName: "menu-bar-toggle"
                    Accessible.name: qsTr("Minimize to system tray")
                    checked: settings.menuBarModeEnabled
                    onToggled: {
                        checked = Qt.binding(() => settings.menuBarModeEnabled)
                        settings.toggleMenuBarMode()
                    }
                }
            }
        }

        // 3. WiFi tab
        Card {
            objectName: "settings-wifi-card"
            Layout.fillWidth: true
            padding: 20
            SettingsCardHeader {
                width: parent.width
                iconName: "wifi"
                title: qsTr("Show WiFi tab")
                description: qsTr("Show credentials and WiFi QR codes. Hiding applies to this app and does not change controller permissions. Use a proxy profile for restricted operator access.")
                AppSwitch {
                    objectName: "wifi-visible-toggle"
                    Accessible.name: qsTr("Show WiFi tab")
                    checked: settings.wifiVisible
                    onToggled: {
                        const visible = checked
                        checked = Qt.binding(() => settings.wifiVisible)
                        settings.setWifiVisible(visible)
                    }
                }
            }
        }

        // 4. Lock: only where the device can authenticate the user.
        Card {
            objectName: "settings-lock-card"
            Layout.fillWidth: true
            visible: settings.lockSupported
            padding: 20
            SettingsCardHeader {
                width: parent.width
                iconName: "lock"
                title: qsTr("Require unlock")
                description: qsTr("Face ID, Touch ID or your passcode before the app shows anything. Sharing a voucher and coming straight back does not ask again.")
                AppSwitch {
                    objectName: "biometric-lock-toggle"
                    Accessible.name: qsTr("Require unlock")
                    enabled: !settings.lockBusy
                    checked: settings.lockEnabled
                    onToggled: {
                        const enabled = checked
                        checked = Qt.binding(() => settings.lockEnabled)
                        settings.setLockEnabled(enabled)
                    }
                }
            }
        }

        // 5. Presets
        Card {
            objectName: "settings-presets-card"
            Layout.fillWidth: true
            padding: 8
            ColumnLayout {
                width: parent.width
                spacing: 0
                SettingsRow {
                    objectName: "settings-voucher-presets"
                    Layout.fillWidth: true
                    iconName: "sparkle"
                    text: qsTr("Quick-create presets")
                    subtitle: qsTr("The one-tap templates, widget and icon menu")
                    onClicked: Dialogs.showVoucherPresetsEditor()
                }
                Rectangle { Layout.fillWidth: true; Layout.leftMargin: 54; implicitHeight: 1; color: Theme.border }
                SettingsRow {
                    objectName: "settings-validity-presets"
                    Layout.fillWidth: true
                    iconName: "timer"
                    text: qsTr("Validity presets")
                    subtitle: qsTr("The one-tap durations on the create form")
                    onClicked: Dialogs.showValidityPresetsEditor()
                }
            }
        }

        // Receipt printer
        ReceiptPrinterCard {
            Layout.fillWidth: true
        }

        // 6. Resources
        Card {
            objectName: "settings-resources-card"
            Layout.fillWidth: true
            padding: 8
            ColumnLayout {
                width: parent.width
                spacing: 0
                SettingsRow {
                    objectName: "settings-how-it-works"
                    Layout.fillWidth: true
                    iconName: "play"
                    trailingIcon: "external"
                    text: qsTr("How it works")
                    subtitle: qsTr("Setup walkthrough and demo videos")
                    onClicked: Qt.openUrlExternally(ProductInfo.howItWorksUrl)
                }
                Rectangle { Layout.fillWidth: true; Layout.leftMargin: 54; implicitHeight: 1; color: Theme.border }
                SettingsRow {
                    objectName: "settings-privacy"
                    Layout.fillWidth: true
                    iconName: "shield"
                    trailingIcon: "external"
                    text: qsTr("Privacy policy")
                    subtitle: qsTr("No servers, no accounts, no analytics")
                    onClicked: Qt.openUrlExternally(ProductInfo.privacyUrl)
                }
                Rectangle { Layout.fillWidth: true; Layout.leftMargin: 54; implicitHeight: 1; color: Theme.border }
                SettingsRow {
                    objectName: "settings-support"
                    Layout.fillWidth: true
                    iconName: "mail"
                    trailingIcon: "external"
                    text: qsTr("Contact support")
                    subtitle: qsTr("%1 — we reply within a day").arg(ProductInfo.supportEmail)
                    onClicked: Qt.openUrlExternally(ProductInfo.supportMailto)
                }
            }
        }

        // 7. About
        AboutCard {
            Layout.fillWidth: true
        }
    }
}
