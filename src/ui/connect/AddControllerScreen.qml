import QtQuick
import QtQuick.Layouts
import Quorvel

/**
 * The add-controller wizard: names a new profile (step 1), then connects its first controller,
 * or adds a controller to an existing profile (step 2 only). It keeps only its inputs and a few
 * flags; everything else is the application state.
 */
EditorScaffold {
    id: wizard
    objectName: "add-controller-screen"

    /** The wizard's rules; the inputs are pushed into it and follow it back. */
    SetupWizardModel {
        id: form
        objectName: "setup-wizard-model"
        profileName: profileNameInput.text
        controllerName: nameInput.text
        address: hostInput.text
        apiKey: apiKeyInput.text
        username: usernameInput.text
        password: passwordInput.text
        onChanged: {
            if (nameInput.text !== controllerName)
                nameInput.text = controllerName
            if (hostInput.text !== address)
                hostInput.text = address
            if (apiKeyInput.text !== apiKey)
                apiKeyInput.text = apiKey
            if (passwordInput.text !== password)
                passwordInput.text = password
        }
        onRequirementsRevealed: {
            wizard.forceActiveFocus()
            Qt.callLater(wizard.scrollToTop)
            Qt.callLater(wizard.focusFirstMissing)
        }
        // A failed attempt: the focus goes to the input it concerns (the connection is over, so
        // the inputs take the focus again).
        onErrorFieldChanged: if (errorField.length > 0) Qt.callLater(wizard.focusErrorField)
    }
    readonly property bool isNewProfile: form.isNewProfile
    readonly property bool profileStep: form.profileStep
    readonly property bool showRequirements: form.showRequirements
    readonly property bool manualEntry: form.manualEntry
    readonly property bool proxyMode: form.proxyMode
    readonly property bool adminAccount: form.adminAccount
    readonly property string selectedAddress: form.selectedAddress
    property bool shown: true

    readonly property string profileName: profileNameInput.text.trim()
    readonly property string effectiveHost: form.effectiveHost
    readonly property bool validAddress: form.validAddress
    readonly property bool canConnect: form.canConnect
    readonly property var requirements: {
        Root.language
        return form.requirements
    }

    title: isNewProfile ? qsTr("Set up profile") : qsTr("Add controller")
    description: profileStep
                 ? qsTr("A profile groups your controllers, for example for an office or hotel. Next, connect its first controller.")
                 : qsTr("Add controller to “%1”").arg(profileName)
    closable: !Shell.connecting
    closeAction: function () { form.cancel() }
    actions: [
        {
            text: profileStep || !isNewProfile ? qsTr("Cancel") : qsTr("Back"),
            variant: "outline",
            key: "setup-back",
            enabled: !Shell.connecting,
            onTriggered: wizard.back
        },
        profileStep ? {
            text: qsTr("Continue to controller"),
            key: "setup-next",
            dimmed: function () { return !form.submitReady },
            hint: function () { return wizard.showRequirements ? "" : (Root.language, form.submitHint) },
            onTriggered: wizard.next
        } : {
            text: Shell.connecting ? qsTr("Checking connection…")
                : isNewProfile ? qsTr("Create profile and connect") : qsTr("Add controller and connect"),
            key: "connect-button",
            enabled: !Shell.connecting,
            dimmed: function () { return !form.submitReady },
            hint: function () { return wizard.showRequirements || Shell.connecting ? "" : (Root.language, form.submitHint) },
            onTriggered: wizard.connect
        }
    ]

    Component.onCompleted: {
        profileNameInput.text = form.profileName
        if (profileStep)
            profileNameInput.forceActiveFocus()
    }
    Component.onDestruction: shown = false

    // The system's back gesture (and Escape on the desktop) steps back instead of leaving.
    Keys.onBackPressed: (event) => { event.accepted = true; wizard.back() }
    Keys.onEscapePressed: (event) => { event.accepted = true; wizard.back() }

    /** The first input that the requirements say is missing, with its ring. */
    function focusFirstMissing() {
        if (!shown)
            return
        for (const input of [profileNameInput, nameInput, hostInput, apiKeyInput]) {
            if (input.visible && input.invalid) {
                input.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }
    /** After a failed attempt: the key for a refused key, else the address (or the picked controller). */
    function focusErrorField() {
        if (!shown || Shell.connecting || form.errorField.length === 0)
            return
        let target = form.errorField === "apiKey" ? apiKeyInput : hostInput
        if (!target.visible) {
            const row = deviceRows.selectedRow()
            target = row !== null ? row : apiKeyInput
        }
        if (target && target.visible)
            target.forceActiveFocus(Qt.TabFocusReason)
    }

    function scrollToTop() {
        if (shown)
            scrollController.contentY = 0
    }
    // Between the steps the focus goes to the new step's first input, not to the page.
    function next() {
        if (form.next()) {
            nameInput.forceActiveFocus(PageFocus.keyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
            scrollController.contentY = 0
        }
    }
    function back() {
        const wasProfileStep = form.profileStep
        form.back()
        if (form.profileStep !== wasProfileStep) {
            if (form.profileStep)
                profileNameInput.forceActiveFocus(PageFocus.keyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
            scrollController.contentY = 0
        }
    }
    function connect() {
        if (form.canConnect)
            wizard.forceActiveFocus()
        form.connect()
    }
    function pick(device: var) {
        form.pick(device.address, device.name || "")
    }
    function setProxyMode(proxy: bool) {
        form.setProxyMode(proxy)
    }

    Connections {
        target: Shell
        function onErrorChanged() {
            if (Shell.hasError)
                Qt.callLater(wizard.scrollToTop)
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 0
        enabled: !Shell.connecting

        // What is still missing.
        Rectangle {
            id: requiredBox
            objectName: "setup-required"
            /** The missing items, one a line. */
            readonly property string missing: wizard.requirements.join("\n")
            Layout.fillWidth: true
            Layout.bottomMargin: 20
            visible: wizard.showRequirements && wizard.requirements.length > 0
            implicitHeight: requiredColumn.implicitHeight + 28
            radius: Theme.radius
            color: Theme.alpha(Theme.warning, Theme.dark ? 0.14 : 0.10)
            border.color: Theme.alpha(Theme.warning, 0.45)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: requiredTitle.text + " " + wizard.requirements.join(" ")
            LiveRegion { target: requiredBox; text: requiredBox.Accessible.name }
            Row {
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 10
                Icon { name: "alert"; size: 18; color: Theme.warning }
                Column {
                    id: requiredColumn
                    width: parent.width - 28
                    spacing: 4
                    Text {
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        id: requiredTitle
                        width: parent.width
                        text: qsTr("Please complete the required information:")
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.foreground
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: wizard.requirements
                        delegate: Text {
                            required property string modelData
                            width: parent ? parent.width : 0
                            text: "• " + modelData
                            font.pixelSize: 14
                            color: Theme.foreground
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        // Where a new profile stands.
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "setup-step"
            Layout.fillWidth: true
            visible: wizard.isNewProfile
            text: wizard.profileStep ? qsTr("Step 1 of 2 · Name profile") : qsTr("Step 2 of 2 · Connect first controller")
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.accent
        }
        Rectangle {
            objectName: "setup-progress"
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 24
            visible: wizard.isNewProfile
            implicitHeight: 4
            radius: 2
            color: Theme.mutedBackground
            Rectangle {
                width: parent.width * (wizard.profileStep ? 0.5 : 1)
                height: parent.height
                radius: 2
                color: Theme.accent
                Behavior on width { enabled: !Shell.reducedMotion; NumberAnimation { duration: Theme.animation } }
            }
        }

        // Step 1.
        SectionLabel {
            visible: wizard.profileStep
            text: qsTr("Profile name")
        }
        AppTextField {
            id: profileNameInput
            objectName: "setup-profile-name"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: wizard.profileStep
            placeholderText: qsTr("e.g. Müller GmbH")
            Accessible.name: qsTr("Profile name")
            invalid: wizard.showRequirements && wizard.profileName.length === 0
            EnterKey.type: Qt.EnterKeyNext
            onAccepted: wizard.next()
        }

        // Step 2.
        Rectangle {
            id: errorBox
            objectName: "setup-error"
            Layout.fillWidth: true
            Layout.bottomMargin: 20
            visible: !wizard.profileStep && Shell.hasError
            implicitHeight: errorRow.implicitHeight + 28
            radius: Theme.radius
            color: Theme.alpha(Theme.destructive, Theme.dark ? 0.16 : 0.08)
            border.color: Theme.alpha(Theme.destructive, 0.5)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: Shell.errorText
            LiveRegion { target: errorBox; text: Shell.errorText }
            Row {
                id: errorRow
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 10
                Icon { name: "alert"; size: 18; color: Theme.destructive }
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    objectName: "setup-error-text"
                    width: parent.width - 28
                    text: Shell.errorText
                    font.pixelSize: 14
                    color: Theme.foreground
                    wrapMode: Text.Wrap
                }
            }
        }

        SectionLabel {
            visible: !wizard.profileStep
            text: qsTr("Controller name")
        }
        AppTextField {
            id: nameInput
            objectName: "name-input"
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 24
            visible: !wizard.profileStep
            placeholderText: qsTr("e.g. Reception or Main building")
            Accessible.name: qsTr("Controller name")
            invalid: wizard.showRequirements && text.trim().length === 0
        }

        SectionLabel {
            visible: !wizard.profileStep
            text: qsTr("Connection type")
        }
        ModeSwitch {
            objectName: "mode-switch"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: !wizard.profileStep
            proxyMode: wizard.proxyMode
            onChangeRequested: (proxy) => wizard.setProxyMode(proxy)
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: wizard.proxyMode ? "proxy-mode-hint" : "controller-mode-hint"
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.bottomMargin: 16
            visible: !wizard.profileStep
            text: wizard.proxyMode
                  ? qsTr("Enter your proxy’s address and the token it issued. The proxy keeps your UniFi API key; this app never sees it.")
                  : qsTr("Find your controller on the local network or enter its address manually.")
            font.pixelSize: 13
            lineHeight: 1.3
            color: Theme.muted
            wrapMode: Text.Wrap
        }

        // Finding the controller.
        AppButton {
            objectName: "scan-button"
            Layout.fillWidth: true
            visible: !wizard.profileStep && !wizard.proxyMode
            large: true
            variant: "outline"
            iconName: "wifi"
            text: form.scanning ? qsTr("Scanning…") : qsTr("Scan network")
            enabled: !form.scanning
            onClicked: form.scan()
        }
        AppButton {
            objectName: "manual-entry-toggle"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: !wizard.profileStep && !wizard.proxyMode
            variant: "ghost"
            text: wizard.manualEntry ? qsTr("Pick from scan instead") : qsTr("Enter IP manually")
            onClicked: form.toggleManualEntry()
        }
        Rectangle {
            id: scanNotice
            objectName: "scan-notice-toast"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: !wizard.profileStep && !wizard.proxyMode && form.scanFoundNothing
            implicitHeight: noticeText.implicitHeight + 24
            radius: Theme.radius
            color: Theme.mutedBackground
            Accessible.role: Accessible.AlertMessage
            Accessible.name: noticeText.text
            LiveRegion { target: scanNotice; text: noticeText.text }
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                id: noticeText
                x: 14
                y: 12
                width: parent.width - 28
                text: qsTr("No controllers found. Make sure this device is on the same network as your controller, or enter its IP manually.")
                font.pixelSize: 13
                lineHeight: 1.3
                color: Theme.foreground
                wrapMode: Text.Wrap
            }
        }
        ColumnLayout {
            id: deviceRows
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8
            visible: !wizard.profileStep && !wizard.manualEntry && form.discovered.length > 0
            /** The row of the picked controller, or null. */
            function selectedRow(): Item {
                if (!visible)
                    return null
                for (let i = 0; i < children.length; ++i)
                    if (children[i].selected === true)
                        return children[i]
                return null
            }
            Repeater {
                model: form.discovered
                delegate: DeviceRow {
                    required property var modelData
                    Layout.fillWidth: true
                    device: modelData
                    selected: modelData.address === wizard.selectedAddress
                    listRows: deviceRows
                    onClicked: wizard.pick(modelData)
                }
            }
        }

        // The typed address.
        SectionLabel {
            Layout.topMargin: 16
            visible: !wizard.profileStep && (wizard.manualEntry || wizard.proxyMode)
            text: wizard.proxyMode ? qsTr("Proxy address") : qsTr("Controller address")
        }
        AppTextField {
            id: hostInput
            objectName: "host-input"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: !wizard.profileStep && (wizard.manualEntry || wizard.proxyMode)
            placeholderText: wizard.proxyMode ? "http://10.0.0.50:8080" : "192.168.1.1"
            Accessible.name: wizard.proxyMode ? qsTr("Proxy address") : qsTr("Controller address")
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhUrlCharactersOnly
            invalid: (wizard.showRequirements && !wizard.validAddress) || form.addressProblem.length > 0
            Accessible.description: form.addressProblem
        }
        // What is wrong with the typed address, under the field, as it is typed.
        Text {
            id: addressProblemText
            objectName: "address-problem"
            Layout.fillWidth: true
            Layout.topMargin: 6
            visible: hostInput.visible && form.addressProblem.length > 0
            text: (Root.language, form.addressProblem)
            color: Theme.destructive
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            LiveRegion { target: addressProblemText; text: addressProblemText.visible ? addressProblemText.text : "" }
        }
        Text {
            objectName: "plain-http-notice"
            Layout.fillWidth: true
            Layout.topMargin: 6
            visible: hostInput.visible && form.plainHttp
            text: wizard.adminAccount
                  ? qsTr("Plain HTTP: the password travels unencrypted. Use it only on a network you trust.")
                  : qsTr("Plain HTTP: the key travels unencrypted. Use it only on a network you trust.")
            color: Theme.muted
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // How the controller is signed in to: its API key, or (without the Integration API) an
        // administrator's account. A proxy takes its token only.
        SectionLabel {
            Layout.topMargin: 24
            visible: !wizard.profileStep && !wizard.proxyMode
            text: qsTr("Sign in with")
        }
        SegmentedControl {
            objectName: "auth-mode"
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: 48
            visible: !wizard.profileStep && !wizard.proxyMode
            keyPrefix: "auth-"
            value: wizard.adminAccount ? "admin" : "key"
            options: {
                Root.language
                return [
                    { value: "key", label: qsTr("API key") },
                    { value: "admin", label: qsTr("Administrator account") }
                ]
            }
            onActivated: (value) => form.setAdminAccount(value === "admin")
        }

        // The key.
        SectionLabel {
            Layout.topMargin: wizard.proxyMode ? 24 : 16
            visible: !wizard.profileStep && !wizard.adminAccount
            text: wizard.proxyMode ? qsTr("Proxy token") : qsTr("API key")
        }
        AppTextField {
            id: apiKeyInput
            objectName: "apikey-input"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: !wizard.profileStep && !wizard.adminAccount
            echoMode: TextInput.Password
            passwordCharacter: "•"
            placeholderText: wizard.proxyMode ? qsTr("Paste the token the proxy issued") : qsTr("Paste the controller API key")
            label: wizard.proxyMode ? qsTr("Proxy token") : qsTr("API key")
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhHiddenText
            invalid: wizard.showRequirements && text.trim().length === 0
        }
        // The demo's simulated controller: its key, to copy or to use at once.
        Rectangle {
            objectName: "demo-key-box"
            Layout.fillWidth: true
            Layout.topMargin: 10
            visible: !wizard.profileStep && !wizard.proxyMode && !wizard.adminAccount && form.demoApiKey.length > 0
            implicitHeight: demoColumn.implicitHeight + 24
            radius: Theme.radius
            color: Theme.alpha(Theme.accent, Theme.dark ? 0.14 : 0.07)
            ColumnLayout {
                id: demoColumn
                x: 14
                y: 12
                width: parent.width - 28
                spacing: 8
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.fillWidth: true
                    text: qsTr("Demo: the simulated controller’s API key is")
                    font.pixelSize: 13
                    color: Theme.foreground
                    wrapMode: Text.Wrap
                }
                TextEdit {
                    objectName: "demo-api-key"
                    Layout.fillWidth: true
                    text: form.demoApiKey
                    readOnly: true
                    selectByMouse: true
                    font.family: Theme.monoFamily
                    font.pixelSize: 13
                    color: Theme.foreground
                    wrapMode: TextEdit.WrapAnywhere
                }
                AppButton {
                    objectName: "demo-key-fill"
                    variant: "tonal"
                    iconName: "key"
                    text: qsTr("Use demo key")
                    onClicked: apiKeyInput.text = form.demoApiKey
                }
            }
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            Layout.topMargin: 10
            visible: !wizard.profileStep && !wizard.proxyMode && !wizard.adminAccount
            text: qsTr("Use your controller’s API key. Your administrator username and password are not needed here.")
            font.pixelSize: 13
            lineHeight: 1.3
            color: Theme.muted
            wrapMode: Text.Wrap
        }

        // The administrator's account.
        SectionLabel {
            Layout.topMargin: 16
            visible: !wizard.profileStep && wizard.adminAccount
            text: qsTr("User name")
        }
        AppTextField {
            id: usernameInput
            objectName: "username-input"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: !wizard.profileStep && wizard.adminAccount
            placeholderText: qsTr("The administrator’s user name")
            Accessible.name: qsTr("User name")
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            invalid: wizard.showRequirements && text.trim().length === 0
        }
        SectionLabel {
            Layout.topMargin: 16
            visible: !wizard.profileStep && wizard.adminAccount
            text: qsTr("Password")
        }
        AppTextField {
            id: passwordInput
            objectName: "password-input"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: !wizard.profileStep && wizard.adminAccount
            echoMode: TextInput.Password
            passwordCharacter: "•"
            placeholderText: qsTr("The administrator’s password")
            label: qsTr("Password")
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhHiddenText
            invalid: wizard.showRequirements && text.length === 0
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "admin-account-hint"
            Layout.fillWidth: true
            Layout.topMargin: 10
            visible: !wizard.profileStep && wizard.adminAccount
            text: qsTr("For a controller without the Integration API, for example a self-hosted one. The app signs in with this account to create and revoke vouchers.")
            font.pixelSize: 13
            lineHeight: 1.3
            color: Theme.muted
            wrapMode: Text.Wrap
        }

        // A try of the connection as filled in, before anything is stored.
        AppButton {
            objectName: "test-connection-button"
            Layout.fillWidth: true
            Layout.topMargin: 16
            visible: !wizard.profileStep
            variant: "outline"
            iconName: "wifi"
            text: form.checking ? qsTr("Testing connection…") : qsTr("Test connection")
            enabled: !Shell.connecting
            onClicked: form.testConnection()
        }
        Rectangle {
            id: foundBox
            objectName: "setup-found"
            Layout.fillWidth: true
            Layout.topMargin: 10
            visible: !wizard.profileStep && form.foundKind.length > 0
            implicitHeight: foundColumn.implicitHeight + 24
            radius: Theme.radius
            color: Theme.alpha(Theme.success, Theme.dark ? 0.16 : 0.10)
            border.color: Theme.alpha(Theme.success, 0.5)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: foundTitle.text + " " + foundKindText.text
            LiveRegion { target: foundBox; text: foundBox.visible ? foundBox.Accessible.name : "" }
            Row {
                x: 14
                y: 12
                width: parent.width - 28
                spacing: 10
                Icon { name: "check"; size: 18; color: Theme.success }
                Column {
                    id: foundColumn
                    width: parent.width - 28
                    spacing: 2
                    Text {
                        id: foundTitle
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        width: parent.width
                        text: qsTr("Connection works")
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.foreground
                        wrapMode: Text.Wrap
                    }
                    Text {
                        id: foundKindText
                        objectName: "setup-found-kind"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        width: parent.width
                        text: {
                            Root.language
                            const sites = form.foundSites === 1 ? qsTr("1 site") : qsTr("%1 sites").arg(form.foundSites)
                            return form.foundKind + " · " + sites
                        }
                        font.pixelSize: 13
                        color: Theme.foreground
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            Layout.topMargin: 24
            visible: !wizard.profileStep
            text: wizard.adminAccount
                  ? qsTr("After verification, the profile, controller and administrator login are stored securely on this device.")
                  : qsTr("After verification, the profile, controller and API key are stored securely on this device.")
            font.pixelSize: 12
            lineHeight: 1.3
            color: Theme.muted
            wrapMode: Text.Wrap
        }
    }
}
