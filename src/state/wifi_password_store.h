#pragma once

#include "models/wifi_network.h"
#include "state/secure_storage.h"
#include "state/serial_queue.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

/** SSID to password, in stored order (for SSIDs that differ only in case, the later one wins for consumers).
 */
using WifiOverrides = QList<QPair<QString, QString>>;

/**
 * What the user told the application about WiFi networks beyond what the controller reports:
 * hidden networks, password overrides and networks added by hand, each per scope (a controller
 * id, or "" without an active controller). Entries under the scope "*" apply to every scope.
 * Every call may fail by throwing.
 */
class WifiPasswordStore {
  public:
    virtual ~WifiPasswordStore() = default;

    virtual QCoro::Task<QSet<QString>> hiddenNetworks(QString scope) = 0;
    virtual QCoro::Task<> setNetworkHidden(QString scope, QString ssid, bool hidden) = 0;
    /** The wildcard overrides with the scope's own laid over them. */
    virtual QCoro::Task<WifiOverrides> overrides(QString scope) = 0;
    /** An absent or empty password removes the override (also the wildcard one of that SSID). */
    virtual QCoro::Task<> setOverride(QString scope, QString ssid, std::optional<QString> password) = 0;
    /** The scope's networks, then the wildcard ones whose SSID the scope does not have (case-insensitive). */
    virtual QCoro::Task<QList<WifiNetwork>> manualNetworks(QString scope) = 0;
    /** Replaces an entry of the same SSID (case-insensitive) in place, or appends one. */
    virtual QCoro::Task<> addManual(QString scope, QString ssid, QString password) = 0;
    /** Removes every entry of that SSID (case-insensitive) from the scope and from the wildcard scope. */
    virtual QCoro::Task<> removeManual(QString scope, QString ssid) = 0;
};

/**
 * The WiFi preferences as JSON in the secure store: "wifi_manual_networks" and
 * "wifi_password_overrides" hold every scope; each scope's hidden set has a key of its own.
 * Older unscoped forms are read as the wildcard scope and rewritten on the next write of
 * their key. Writes of each key are serialised, so quick successive changes never overwrite
 * each other.
 */
class SecureWifiPasswordStore : public WifiPasswordStore {
  public:
    explicit SecureWifiPasswordStore(std::shared_ptr<KeyValueStore> store = appSecureStore());

    /** "wifi_hidden_" + the base64url form (with padding) of the scope's UTF-8 bytes. */
    static QString hiddenKey(const QString &scope);

    QCoro::Task<QSet<QString>> hiddenNetworks(QString scope) override;
    QCoro::Task<> setNetworkHidden(QString scope, QString ssid, bool hidden) override;
    QCoro::Task<WifiOverrides> overrides(QString scope) override;
    QCoro::Task<> setOverride(QString scope, QString ssid, std::optional<QString> password) override;
    QCoro::Task<QList<WifiNetwork>> manualNetworks(QString scope) override;
    QCoro::Task<> addManual(QString scope, QString ssid, QString password) override;
    QCoro::Task<> removeManual(QString scope, QString ssid) override;

  private:
    std::shared_ptr<KeyValueStore> m_store;
    SerialQueue m_hiddenWrites;
    SerialQueue m_manualWrites;
    SerialQueue m_overrideWrites;
};

/**
 * WiFi preferences in memory for the demo: a hidden set per scope, but one override map and
 * one manual list shared by all scopes.
 */
class InMemoryWifiPasswordStore : public WifiPasswordStore {
  public:
    /** Starts with an override for the demo network "Guest WiFi". */
    explicit InMemoryWifiPasswordStore(WifiOverrides initialOverrides = defaultOverrides());
    static WifiOverrides defaultOverrides();

    QCoro::Task<QSet<QString>> hiddenNetworks(QString scope) override;
    QCoro::Task<> setNetworkHidden(QString scope, QString ssid, bool hidden) override;
    QCoro::Task<WifiOverrides> overrides(QString scope) override;
    QCoro::Task<> setOverride(QString scope, QString ssid, std::optional<QString> password) override;
    QCoro::Task<QList<WifiNetwork>> manualNetworks(QString scope) override;
    QCoro::Task<> addManual(QString scope, QString ssid, QString password) override;
    QCoro::Task<> removeManual(QString scope, QString ssid) override;

  private:
    QHash<QString, QSet<QString>> m_hidden;
    WifiOverrides m_overrides;
    QList<QPair<QString, QString>> m_manual; ///< SSID and password
};
