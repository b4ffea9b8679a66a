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
        return host ? host.open(host.errorAlert, { message: message }, done) : null
    }

    /** Calls `done(true)` only when the user chose to trust the presented certificate. */
    function showCertificateWarning(expected: string, hostName: string, presented: string, done: var): Item {
        return host ? host.open(host.certificateWarning,
                                { expected: expected, hostName: hostName, presented: presented },
                                function (result) { if (done) done(result === true) }) : null
    }

    /** Text share: copy and e-mail. File share: save to Downloads and open as well. */
    function showSharePage(contents: var, done: var): Item {
        return host ? host.open(host.sharePage, { contents: contents }, done) : null
    }

    /** The sheet of profiles and controllers. */
    function showConsoleSwitcher(): Item {
        return host ? host.open(host.consoleSwitcher, {}, null) : null
    }

    function showToast(key: string, title: string, text: string, destructive: bool) {
        if (toasts)
            toasts.show(key, title, text, destructive)
    }
}
