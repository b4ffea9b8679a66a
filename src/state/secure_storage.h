#pragma once

#include "models/format_exception.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>

/** A refusal of the platform's secure storage (a read or write it would not do). */
class StorageException : public std::exception {
  public:
    explicit StorageException(QString message)
        : message(std::move(message)), m_what(this->message.toStdString()) {}
    QString message;
    const char *what() const noexcept override { return m_what.c_str(); }

  private:
    std::string m_what;
};


/**
 * Text values under text keys. A key that was never written or was removed has no value.
 * Failures are thrown (StorageException); removing a missing key is not one.
 */
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

/** Keychain protection class of the items a KeychainStore writes. */
enum class KeychainAccessibility {
    /** Readable after the first unlock since start; may move to another device with a backup. */
    firstUnlock,
    /** Readable after the first unlock since start; never leaves the device. */
    firstUnlockThisDevice,
};

/** "first_unlock" or "first_unlock_this_device". */
QString keychainAccessibilityName(KeychainAccessibility accessibility);

/**
 * The platform's secure storage (Secret Service, Keychain, Credential Manager) under the
 * account "quorvel". The keychain library offers no per-item protection class, cloud-sync or
 * compatibility options, so the class is carried in the service name ("quorvel" plus the
 * class): stores of two classes never see each other's items on any platform. Every call is
 * passed through with the key unchanged; a missing item reads as absent.
 */
class KeychainStore : public KeyValueStore {
  public:
    static inline const QString accountName = QStringLiteral("quorvel");

    explicit KeychainStore(
        KeychainAccessibility accessibility = KeychainAccessibility::firstUnlockThisDevice);

    KeychainAccessibility accessibility() const { return m_accessibility; }
    /** The service name the items are filed under: "quorvel.<class>". */
    QString service() const;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

  private:
    KeychainAccessibility m_accessibility;
};

/**
 * Reads `primary` first; a value found only in a `legacy` store is moved into `primary` on
 * its first read (legacy removal first, then the write; a refused write puts the value back
 * into the legacy store and fails the read). Writes go to `primary` only.
 */
class MigratingKeyValueStore : public KeyValueStore {
  public:
    MigratingKeyValueStore(std::shared_ptr<KeyValueStore> primary,
                           QList<std::shared_ptr<KeyValueStore>> legacy);

    const std::shared_ptr<KeyValueStore> &primary() const { return m_primary; }
    const QList<std::shared_ptr<KeyValueStore>> &legacy() const { return m_legacy; }

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    /** Removes the key from `primary`, then from every legacy store in order; a failure stops there. */
    QCoro::Task<> remove(QString key) override;

  private:
    std::shared_ptr<KeyValueStore> m_primary;
    QList<std::shared_ptr<KeyValueStore>> m_legacy;
};

/**
 * The application's secure store: a MigratingKeyValueStore over the keychain with the class
 * first_unlock_this_device, migrating items written earlier with the class first_unlock.
 */
std::shared_ptr<KeyValueStore> appSecureStore();

/**
 * A KeyValueStore in memory, for tests and the demo. It can refuse reads, writes or removals
 * and can take a while to answer, like the platform store.
 */
class InMemoryKeyValueStore : public KeyValueStore {
  public:
    InMemoryKeyValueStore() = default;
    explicit InMemoryKeyValueStore(QHash<QString, QString> values) : values(std::move(values)) {}

    QHash<QString, QString> values;
    bool refuseReads = false;
    bool refuseWrites = false;
    bool refuseRemoves = false;
    /** Milliseconds each call waits before it answers; 0 answers at once. */
    int latencyMs = 0;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

  private:
    QCoro::Task<> pause();
};
