/*
 * Gathers the shareable passwords controller by controller, reading the hidden names, manual
 * networks and overrides from the store and merging them in shareable. The merge puts manual
 * networks in first and overrides on top, then filters the result. Controllers are handled one
 * after another, and a throwing read ends the collection without a partial result.
 */
#include "state/profile_wifi_share.h"

#include "state/wifi_password_store.h"

namespace {

/** SSID to password in first-seen order, keyed exactly. */
struct OrderedPasswords {
    QList<QPair<QString, QString>> entries;

    void set(const QString &ssid, const QString &password) {
        for (auto &entry : entries)
            if (entry.first == ssid) {
                // Replacing in place keeps the entry's first position, so an override does not
                // move a network within the list.
                entry.second = password;
                return;
            }
        entries.append({ssid, password});
    }
};

QList<SharedWifi> shareable(const QSet<QString> &hidden, const QList<WifiNetwork> &manual,
                            const WifiOverrides &overrides) {
    OrderedPasswords passwords;
    for (const auto &network : manual)
        if (network.password && !network.password->isEmpty())
            passwords.set(network.name, *network.password);
    // Must follow the manual networks so that overrides win: manual "Cafe" with "a" and an
    // override "b" share "b". An empty override replaces the password too, and the filter below
    // then drops the network.
    for (const auto &[ssid, password] : overrides)
        passwords.set(ssid, password);
    QList<SharedWifi> result;
    for (const auto &[ssid, password] : passwords.entries) {
        if (hidden.contains(ssid) || password.isEmpty())
            continue;
        SharedWifi wifi;
        wifi.ssid = ssid;
        wifi.password = password;
        result.append(wifi);
    }
    return result;
}

} // namespace

QCoro::Task<QMap<QString, QList<SharedWifi>>>
profileWifiForSharing(Profile profile, std::shared_ptr<WifiPasswordStore> store) {
    QMap<QString, QList<SharedWifi>> byController;
    // The profile is taken by value, so the coroutine owns the list this loop refers to while it
    // is suspended at the awaits.
    for (const auto &controller : profile.controllers) {
        const QSet<QString> hidden = co_await store->hiddenNetworks(controller.id);
        const QList<WifiNetwork> manual = co_await store->manualNetworks(controller.id);
        const WifiOverrides overrides = co_await store->overrides(controller.id);
        const QList<SharedWifi> wifi = shareable(hidden, manual, overrides);
        if (!wifi.isEmpty())
            byController.insert(controller.id, wifi);
    }
    co_return QMap<QString, QList<SharedWifi>>(byController);
}
