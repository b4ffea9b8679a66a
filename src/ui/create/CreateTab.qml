pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvel

/**
 * The Create tab: the voucher form with its quick-create presets while nothing was created, the
 * ticket of the created vouchers afterwards. The rules live in CreateFormModel.
 */
Flickable {
    id: tab
    objectName: "create-tab"
    clip: true
    contentWidth: width
    contentHeight: content.implicitHeight + 24
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: AppScrollBar { policy: tab.contentHeight > tab.height ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff }

    readonly property bool narrow: width < 520
    /** Where the keyboard starts on this tab: the name field of the form (never a preset, which creates at once). */
    readonly property Item entryFocus: form.hasResult ? null : nameInput
    readonly property CreateFormModel model: form

    function copyCode() {
        form.copyPrimary()
        Dialogs.showToast("copied-toast", qsTr("Code copied"), "", false)
    }

    /** Back to the form with the focus in the name field (Ctrl+N). */
    function focusName() {
        if (form.hasResult)
            form.createAnother()
        tab.contentY = 0
        nameInput.forceActiveFocus()
    }

    CreateFormModel {
        id: form
        onPrintFailed: (message) => Dialogs.showErrorAlert(message, null)
    }

    // The form and the ticket take each other's place: the focus follows, so it never stays on a
    // hidden control, and a screen reader hears what was created.
    readonly property bool showingResult: form.hasResult
    onShowingResultChanged: {
        const focus = tab.Window.activeFocusItem
        const reason = focus && focus.visualFocus ? Qt.TabFocusReason : Qt.OtherFocusReason
        if (showingResult) {
            announcer.say(form.resultTitle)
            // The focus was on the form (now hidden: Qt may have moved it up to a scope around it).
            // (or on a control that hid meanwhile, such as the site choice the form replaced).
            if (!focus || !focus.visible || tab.isInside(focus, formCard) || tab.isInside(tab, focus)) {
                tab.contentY = 0
                shareButton.forceActiveFocus(reason)
            }
        } else if (!focus || !focus.visible || tab.isInside(focus, resultCard) || tab.isInside(tab, focus)) {
            tab.contentY = 0
            nameInput.forceActiveFocus(reason)
        }
    }

    function isInside(item: Item, ancestor: Item): bool {
        for (let p = item; p; p = p.parent)
            if (p === ancestor)
                return true
        return false
    }

    LiveAnnouncer {
        id: announcer
        objectName: "create-announcer"
    }

    Component.onCompleted: {
        form.loadSettings()
        // The print wizard offered on the result card shows the site's networks.
        if (tab.Window.window)
            Shell.afterFirstFrame(tab.Window.window, function () { form.loadWifiNetworks() })
        else
            Qt.callLater(form.loadWifiNetworks)
    }

    // A preset editor may have changed the choices while it was open above the tab.
    Connections {
        target: Dialogs.host
        function onDepthChanged() {
            if (Dialogs.host.depth === 0)
                form.reloadPresets()
        }
    }

    // Ctrl+C on the result card copies the primary code.
    Shortcut {
        sequences: [StandardKey.Copy]
        enabled: form.hasResult && tab.visible && (!Dialogs.host || Dialogs.host.depth === 0)
                 && !(primaryCode.activeFocus && primaryCode.selectedText.length > 0)
        onActivated: tab.copyCode()
    }

    /** Several sites and none chosen: the form waits for one (its presets would not work). */
    SiteSwitcherModel { id: siteChoice }

    Column {
        id: content
        width: parent.width
        spacing: 16

        ChooseSite {
            width: parent.width
            height: Math.max(implicitHeight, tab.height - 24)
            visible: siteChoice.needsChoice && !form.hasResult
        }

        // ---- The form ----
        Card {
            id: formCard
            objectName: "create-form"
            readonly property Item entryFocus: nameInput
            width: parent.width
            visible: !form.hasResult && !siteChoice.needsChoice
            padding: tab.narrow ? 18 : 24

            Column {
                width: formCard.width - 2 * formCard.padding
                spacing: 14

                Column {
                    width: parent.width
                    spacing: 4
                    Text {
                        width: parent.width
                        text: qsTr("Create voucher")
                        font.pixelSize: Theme.textTitle
                        font.weight: Font.Bold
                        color: Theme.foreground
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        width: parent.width
                        text: qsTr("Set the validity and limits, then create.")
                        font.pixelSize: Theme.textBody
                        color: Theme.muted
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                // 1. Quick create.
                SectionLabel { width: parent.width; text: qsTr("Quick create"); topPadding: 4 }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: form.presets
                        delegate: AppButton {
                            required property var modelData
                            required property int index
                            objectName: "quick-" + modelData.label
                            variant: "outline"
                            text: modelData.label
                            iconName: "ticket"
                            enabled: form.canQuickCreate
                            onClicked: form.quickCreate(index)
                        }
                    }
                }

                // 2. Name.
                CreateFieldLabel { text: qsTr("Name (optional)") }
                AppTextField {
                    id: nameInput
                    objectName: "name-input"
                    width: parent.width
                    text: form.nameText
                    placeholderText: qsTr("Name (optional)")
                    onTextEdited: form.nameText = text
                    onAccepted: form.submit()
                }

                // 3. Site, only with more than one.
                SectionLabel { width: parent.width; text: qsTr("Site"); visible: form.showSiteSelect; topPadding: 4 }
                AppSelect {
                    objectName: "site-select"
                    label: qsTr("Site")
                    width: parent.width
                    visible: form.showSiteSelect
                    model: form.siteNames
                    currentIndex: form.selectedSiteIndex
                    displayText: currentIndex < 0 ? qsTr("Select site") : currentText
                    onActivated: (index) => form.selectSite(index)
                }

                // 4. Validity.
                SectionLabel { width: parent.width; text: qsTr("Validity"); topPadding: 4 }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: form.validityOptions
                        delegate: Chip {
                            required property var modelData
                            objectName: "preset-" + modelData.minutes
                            text: modelData.label
                            selected: modelData.selected
                            implicitHeight: 36
                            onClicked: form.selectValidity(modelData.minutes)
                        }
                    }
                    Chip {
                        objectName: "preset-custom"
                        text: qsTr("Custom")
                        selected: form.customMode
                        implicitHeight: 36
                        onClicked: {
                            form.customMode = true
                            minutesInput.forceActiveFocus()
                        }
                    }
                }

                // 5. Custom minutes.
                Column {
                    width: parent.width
                    spacing: 6
                    visible: form.customMode
                    AppTextField {
                        id: minutesInput
                        objectName: "minutes-input"
                        width: parent.width
                        text: form.minutesText
                        placeholderText: qsTr("Minutes")
                        inputMethodHints: Qt.ImhDigitsOnly
                        invalid: form.customMode && !form.valid && form.customDurationHint.length === 0
                        onTextEdited: form.minutesText = text
                        onAccepted: form.submit()
                    }
                    Item {
                        width: parent.width
                        height: savePreset.implicitHeight
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            objectName: "custom-duration-hint"
                            anchors.left: parent.left
                            anchors.right: savePreset.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            visible: form.customDurationHint.length > 0
                            text: form.customDurationHint
                            font.pixelSize: Theme.textSmall
                            color: Theme.muted
                            elide: Text.ElideRight
                        }
                        AppButton {
                            id: savePreset
                            objectName: "save-preset"
                            anchors.right: parent.right
                            variant: "ghost"
                            iconName: "plus"
                            implicitHeight: 34
                            font.pixelSize: 13
                            text: qsTr("Save as preset")
                            enabled: form.canSaveAsPreset
                            onClicked: form.saveAsPreset()
                        }
                    }
                }

                // 6. Number of vouchers.
                Item {
                    width: parent.width
                    height: Math.max(countLabel.implicitHeight, badge.height)
                    CreateFieldLabel {
                        id: countLabel
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - badge.width - 8
                        text: qsTr("Number of vouchers")
                    }
                    Rectangle {
                        id: badge
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        height: 26
                        width: Math.max(34, countValue.implicitWidth + 16)
                        radius: 13
                        color: Theme.alpha(Theme.accent, Theme.dark ? 0.2 : 0.12)
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            id: countValue
                            objectName: "count-value"
                            anchors.centerIn: parent
                            text: form.sliderValue
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            font.family: Theme.monoFamily
                            color: Theme.accent
                        }
                    }
                }
                CreateCountSlider {
                    objectName: "count-slider"
                    width: parent.width
                    from: 1
                    to: form.maxCount
                    stepSize: 1
                    snapMode: T.Slider.SnapAlways
                    enabled: form.maxCount > 1
                    value: form.sliderValue
                    onMoved: form.count = Math.round(value)
                    Accessible.name: qsTr("Number of vouchers")
                }

                // 7. Guests.
                CreateFieldLabel { text: qsTr("Guests allowed per voucher") }
                AppTextField {
                    objectName: "guests-input"
                    width: parent.width
                    text: form.guestsText
                    inputMethodHints: Qt.ImhDigitsOnly
                    placeholderText: qsTr("Guests allowed per voucher")
                    onTextEdited: form.guestsText = text
                    onAccepted: form.submit()
                }

                // 8. Limits.
                SectionLabel { width: parent.width; text: qsTr("Limits (optional)"); topPadding: 4 }
                CreateLimitField {
                    width: parent.width
                    key: "data-input"
                    label: qsTr("Data per voucher (MB)")
                    value: form.dataText
                    error: form.dataError
                    onEdited: (text) => form.dataText = text
                    onSubmitted: form.submit()
                }
                Row {
                    width: parent.width
                    spacing: 12
                    CreateLimitField {
                        width: (parent.width - 12) / 2
                        key: "rx-input"
                        label: qsTr("Download (kbit/s)")
                        value: form.rxText
                        error: form.rxError
                        onEdited: (text) => form.rxText = text
                        onSubmitted: form.submit()
                    }
                    CreateLimitField {
                        width: (parent.width - 12) / 2
                        key: "tx-input"
                        label: qsTr("Upload (kbit/s)")
                        value: form.txText
                        error: form.txError
                        onEdited: (text) => form.txText = text
                        onSubmitted: form.submit()
                    }
                }

                // 9. Create.
                Item { width: 1; height: 2 }
                AppButton {
                    objectName: "create-button"
                    width: parent.width
                    large: true
                    text: form.creating ? qsTr("Creating…") : qsTr("Create voucher")
                    enabled: form.canCreate
                    onClicked: form.submit()
                }

                // 10. A proxy token without the create scope.
                Text {
                    objectName: "no-create-scope-note"
                    width: parent.width
                    visible: !form.hasCreateScope
                    text: qsTr("This proxy token can read vouchers but not create them. Give it the vouchers:create scope to enable this.")
                    font.pixelSize: Theme.textSmall
                    color: Theme.muted
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        // ---- The result ----
        Card {
            id: resultCard
            objectName: "create-result"
            width: parent.width
            visible: form.hasResult
            padding: tab.narrow ? 18 : 24

            Column {
                width: resultCard.width - 2 * resultCard.padding
                spacing: 14

                Column {
                    width: parent.width
                    spacing: 4
                    Text {
                        objectName: "result-title"
                        width: parent.width
                        text: form.resultTitle
                        font.pixelSize: Theme.textTitle
                        font.weight: Font.Bold
                        color: Theme.foreground
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        width: parent.width
                        text: form.createdCount === 1 ? qsTr("Share the code with your guest.") : qsTr("Share the codes with your guests.")
                        font.pixelSize: Theme.textBody
                        color: Theme.muted
                        wrapMode: Text.Wrap
                    }
                }

                // The ticket of the primary voucher.
                Rectangle {
                    objectName: "primary-ticket"
                    width: parent.width
                    height: ticket.implicitHeight + 40
                    radius: Theme.radiusLarge
                    color: Theme.alpha(Theme.accent, 0.06)
                    border.width: 1
                    border.color: Theme.alpha(Theme.accent, 0.14)

                    Column {
                        id: ticket
                        anchors.centerIn: parent
                        width: parent.width - 40
                        spacing: 14
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            objectName: "primary-name"
                            width: parent.width
                            visible: text.length > 0
                            text: form.primaryName
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: Theme.textLarge
                            font.weight: Font.DemiBold
                            color: Theme.foreground
                            wrapMode: Text.Wrap
                        }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: form.primaryRawCode.length > 0
                            width: 148 + 32
                            height: width
                            radius: 14
                            color: "white"
                            QrCodeItem {
                                objectName: "primary-qr"
                                anchors.centerIn: parent
                                width: 148
                                height: 148
                                text: form.primaryRawCode
                                color: "black"
                                Accessible.role: Accessible.Graphic
                                Accessible.name: qsTr("QR code of the voucher")
                            }
                        }
                        TextEdit {
                            id: primaryCode
                            objectName: "primary-code"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            readOnly: true
                            selectByMouse: true
                            text: form.primaryCode
                            font.pixelSize: tab.narrow ? 28 : 34
                            font.weight: Font.Bold
                            font.family: Theme.monoFamily
                            font.letterSpacing: tab.narrow ? 2 : 4
                            color: Theme.foreground
                            selectionColor: Theme.alpha(Theme.accent, 0.35)
                            selectedTextColor: Theme.foreground
                            wrapMode: TextEdit.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            objectName: "primary-validity"
                            width: parent.width
                            visible: text.length > 0
                            text: form.primaryValidity
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: Theme.textBody
                            color: Theme.muted
                        }
                    }
                }

                AppButton {
                    id: shareButton
                    objectName: "share-button"
                    width: parent.width
                    large: true
                    iconName: "external"
                    text: qsTr("Share code")
                    onClicked: form.sharePrimary()
                }
                AppButton {
                    objectName: "copy-button"
                    width: parent.width
                    large: true
                    variant: "outline"
                    iconName: "copy"
                    text: qsTr("Copy code")
                    onClicked: tab.copyCode()
                }
                AppButton {
                    objectName: "open-print-wizard"
                    width: parent.width
                    large: true
                    variant: "outline"
                    iconName: "receipt"
                    text: qsTr("Print & export")
                    onClicked: Dialogs.showVoucherPrintSheet(form.createdVouchers(), undefined)
                }

                // The further codes.
                SectionLabel {
                    width: parent.width
                    visible: form.moreCodes.length > 0
                    text: qsTr("More vouchers")
                    topPadding: 6
                }
                Repeater {
                    model: form.moreCodes
                    delegate: Rectangle {
                        id: moreRow
                        required property string modelData
                        objectName: "more-voucher-row"
                        width: parent ? parent.width : 0
                        height: 44
                        radius: Theme.radius
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.border
                        TextEdit {
                            objectName: "more-voucher-code"
                            anchors.verticalCenter: parent.verticalCenter
                            x: 16
                            width: parent.width - 32
                            readOnly: true
                            selectByMouse: true
                            text: moreRow.modelData
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            font.family: Theme.monoFamily
                            font.letterSpacing: 1.5
                            color: Theme.foreground
                            selectionColor: Theme.alpha(Theme.accent, 0.35)
                            selectedTextColor: Theme.foreground
                        }
                    }
                }

                AppButton {
                    objectName: "create-another"
                    width: parent.width
                    variant: "ghost"
                    iconName: "plus"
                    text: qsTr("Create another")
                    onClicked: form.createAnother()
                }
            }
        }
    }
}
