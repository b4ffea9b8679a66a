pragma Singleton
import QtQuick

/**
 * Opens full-screen pages and toasts above the current screen. The window registers its
 * dialog host and toast layer here; every screen opens its dialogs through these functions.
 */
QtObject {
    property Item host: null
    property Item toasts: null

    /**
     * Opens the page that `component` makes (with `properties`) and calls `done(result)` once the
     * page has closed and its closing transition has finished; `result` is undefined when the
     * page was closed without a value. Returns the page.
     */
    function showScaffoldDialog(component: Component, properties: var, done: var): Item {
        return host ? host.open(component, properties || {}, done) : null
    }

    function showErrorAlert(message: string, done: var): Item {
        return host ? host.open(host.page("ErrorAlert"), { message: message }, done) : null
    }

    /** Calls `done(true)` only when the user chose to trust the presented certificate. */
    function showCertificateWarning(expected: string, hostName: string, presented: string, done: var): Item {
        return host ? host.open(host.page("CertificateWarning"),
                                { expected: expected, hostName: hostName, presented: presented },
                                function (result) { if (done) done(result === true) }) : null
    }

    /**
     * Asks before something that cannot be taken back: `title`, `message`, "Cancel" (focused, so
     * a stray Enter cancels) and the destructive `confirmText` button, reached with Tab. Calls
     * `done(true)` only when that button was pressed.
     */
    function confirmDestructive(title: string, message: string, confirmText: string, done: var): Item {
        return host ? host.open(host.page("ConfirmDialog"), { title: title, message: message, confirmText: confirmText },
                                function (result) { if (done) done(result === true) }) : null
    }

    /**
     * The share waiting in the share sheet. Text: copy and e-mail. Files: save to Downloads and
     * open as well. The share ends when the page closes.
     */
    function showSharePage(): Item {
        return host ? host.open(host.page("SharePage"), {}, null) : null
    }

    /** The sheet of profiles and controllers. */
    function showConsoleSwitcher(): Item {
        return host ? host.open(host.page("ConsoleSwitcherSheet"), {}, null) : null
    }

    /**
     * Opens the page of the module's file `name` + ".qml" (for example "PrintWizard"): the entry
     * for pages owned by another feature's folder.
     */
    function showPage(name: string, properties: var, done: var): Item {
        return host ? host.open(host.page(name), properties || {}, done) : null
    }

    // Pages that several features open. Each feature's folder holds the file named here.

    /**
     * The print wizard (print/PrintWizard.qml) for `vouchers`, a list of voucher values as the
     * screen models hand them out; `wifiNetworks` defaults to the state's visible networks.
     */
    function showVoucherPrintSheet(vouchers: var, wifiNetworks: var): Item {
        if (wifiNetworks === undefined || wifiNetworks === null)
            return showPage("PrintWizard", { vouchers: vouchers }, null)
        return showPage("PrintWizard", { vouchers: vouchers, wifiNetworks: wifiNetworks }, null)
    }

    /**
     * The voucher sheet (vouchers/VoucherSheet.qml) for `voucher`, a voucher value as the screen
     * models hand them out. With a `revoke` function it offers "Revoke voucher", which closes the
     * sheet and then calls it; without one the sheet has no revoke button. `done` runs once the
     * sheet has closed.
     */
    function showVoucherSheet(voucher: var, revoke: var, done: var): Item {
        const canRevoke = typeof revoke === "function"
        return showPage("VoucherSheet", { voucher: voucher, canRevoke: canRevoke }, function (result) {
            if (result === "revoke" && canRevoke)
                revoke()
            if (typeof done === "function")
                done()
        })
    }

    /** The editor of the quick-create voucher presets (create/VoucherPresetsSheet.qml). */
    function showVoucherPresetsEditor(): Item {
        return showPage("VoucherPresetsSheet", {}, null)
    }

    /** The editor of the validity choices (create/ValidityPresetsSheet.qml). */
    function showValidityPresetsEditor(): Item {
        return showPage("ValidityPresetsSheet", {}, null)
    }

    /** A profile's share code as QR code and link (controllers/ProfileShareSheet.qml). */
    function showProfileShareSheet(profileId: string): Item {
        return showPage("ProfileShareSheet", { profileId: profileId }, null)
    }

    /** The paste dialog of the profile import, optionally filled with `text` (controllers/PasteProfileDialog.qml). */
    function showPasteProfile(text: string): Item {
        return showPage("PasteProfileDialog", { text: text || "" }, null)
    }

    function showToast(key: string, title: string, text: string, destructive: bool) {
        if (toasts)
            toasts.show(key, title, text, destructive)
    }

    /**
     * A toast with a button (for example "Undo") that runs `action`; it stays `duration` ms (longer
     * while hovered or focused). With `undo` the action takes back what the toast reports, and
     * Ctrl+Z runs it while the toast shows.
     */
    function showActionToast(key: string, title: string, actionLabel: string, action: var, duration: int,
                             undo: bool) {
        if (toasts)
            toasts.showWithAction(key, title, "", false, actionLabel, action, duration, undo === true)
    }
}
