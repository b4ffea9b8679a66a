/*
 * Reads, writes and removes text values through asynchronous QtKeychain jobs, with a wrapper that
 * moves items between stores and a stand-alone memory version. A keychain call builds a job, waits
 * for it in run() and turns an error into a StorageException through fail(). The migrating store
 * knows only the KeyValueStore interface, so its search, move and rollback steps rely on a missing
 * key reading as absent and on refusals being thrown. Nothing is cached between calls: the state
 * lies in the keychain or, for the memory version, in its hash.
 */
#include "state/secure_storage.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QLoggingCategory>

#include <qt6keychain/keychain.h>

#include <chrono>

Q_LOGGING_CATEGORY(lcStorage, "quorvel.storage")

namespace {

// Deletion is left to the event loop because the waiting coroutine can resume while the job is
// still emitting finished; deleting it there would destroy the sender in the middle of its own
// signal.
struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

template <typename JobT> using JobPtr = std::unique_ptr<JobT, DeleteLater>;

template <typename JobT> JobPtr<JobT> makeJob(const QString &service, const QString &key) {
    JobPtr<JobT> job(new JobT(service));
    // QtKeychain jobs delete themselves after finishing by default. The callers still read error()
    // and textData() afterwards, so the JobPtr has to be the sole owner.
    job->setAutoDelete(false);
    // With no usable keychain the job ends in an error instead of keeping the value in plain
    // settings.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

/** Starts the job and resumes once it has finished (also when it finishes within start()). */
QCoro::Task<> run(QKeychain::Job *job) {
    // The flag catches a signal sent inside start(). Awaiting finished after it has already been
    // emitted would never resume. The early connection captures a local by reference and is
    // dropped before the coroutine can suspend.
    bool finished = false;
    const auto early = QObject::connect(job, &QKeychain::Job::finished, [&finished] { finished = true; });
    job->start();
    QObject::disconnect(early);
    if (!finished)
        co_await qCoro(job, &QKeychain::Job::finished);
}

// Reports the key and the library's error text, but not the value. The text is copied into the
// exception, so the job may go away while it unwinds.
[[noreturn]] void fail(const char *operation, const QKeychain::Job &job) {
    qCWarning(lcStorage) << "secure storage refused" << operation << "of" << job.key() << "-"
                         << job.errorString();
    throw StorageException(QStringLiteral("Secure storage refused to %1 \"%2\": %3")
                               .arg(QLatin1String(operation), job.key(), job.errorString()));
}

} // namespace

// The returned text becomes part of the service name, so changing it would make items already
// stored under the old name unreachable.
QString keychainAccessibilityName(KeychainAccessibility accessibility) {
    switch (accessibility) {
    case KeychainAccessibility::firstUnlock:
        return QStringLiteral("first_unlock");
    case KeychainAccessibility::firstUnlockThisDevice:
        break;
    }
    return QStringLiteral("first_unlock_this_device");
}

KeychainStore::KeychainStore(KeychainAccessibility accessibility) : m_accessibility(accessibility) {}

QString KeychainStore::service() const {
    return accountName + QLatin1Char('.') + keychainAccessibilityName(m_accessibility);
}

QCoro::Task<std::optional<QString>> KeychainStore::read(QString key) {
    auto job = makeJob<QKeychain::ReadPasswordJob>(service(), key);
    co_await run(job.get());
    // Absence is an ordinary answer here and must be told apart from a refusal: the migrating
    // store goes on to its legacy stores on the first and stops on the second.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail("read", *job);
    co_return job->textData();
}

QCoro::Task<> KeychainStore::write(QString key, QString value) {
    auto job = makeJob<QKeychain::WritePasswordJob>(service(), key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        fail("write", *job);
}

QCoro::Task<> KeychainStore::remove(QString key) {
    auto job = makeJob<QKeychain::DeletePasswordJob>(service(), key);
    co_await run(job.get());
    // A missing entry counts as removed. MigratingKeyValueStore::remove depends on this, since it
    // asks every store although the key may be in just one of them.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("delete", *job);
}

MigratingKeyValueStore::MigratingKeyValueStore(std::shared_ptr<KeyValueStore> primary,
                                               QList<std::shared_ptr<KeyValueStore>> legacy)
    : m_primary(std::move(primary)), m_legacy(std::move(legacy)) {}

QCoro::Task<std::optional<QString>> MigratingKeyValueStore::read(QString key) {
    // Copies keep the stores alive should this object go away while a call is pending.
    const auto primary = m_primary;
    const auto legacyStores = m_legacy;

    if (auto value = co_await primary->read(key))
        co_return value;

    // The first legacy store holding the key wins and ends the search. With "a" in the first and
    // "b" in the second, "a" is moved and returned, while "b" stays where it is.
    for (const auto &legacy : legacyStores) {
        const auto value = co_await legacy->read(key);
        if (!value)
            continue;
        // The old item goes first: some keychains refuse a second item of the same key.
        co_await legacy->remove(key);
        // co_await is not allowed inside a catch block, so the exception is kept here and the
        // value is put back after the handler has ended.
        std::exception_ptr refused;
        try {
            co_await primary->write(key, *value);
        } catch (...) {
            refused = std::current_exception();
        }
        if (refused) {
            co_await legacy->write(key, *value);
            std::rethrow_exception(refused);
        }
        co_return value;
    }
    co_return std::nullopt;
}

QCoro::Task<> MigratingKeyValueStore::write(QString key, QString value) {
    const auto primary = m_primary;
    // A legacy copy may remain, but read() asks the primary first, so the new value hides it.
    co_await primary->write(key, value);
}

QCoro::Task<> MigratingKeyValueStore::remove(QString key) {
    const auto primary = m_primary;
    const auto legacyStores = m_legacy;
    co_await primary->remove(key);
    // If a legacy copy were left behind, the next read would move it into the primary and the
    // removed key would come back.
    for (const auto &legacy : legacyStores)
        co_await legacy->remove(key);
}

// Each call builds new store objects, but they use the same two service names and therefore see
// the same items.
std::shared_ptr<KeyValueStore> appSecureStore() {
    return std::make_shared<MigratingKeyValueStore>(
        std::make_shared<KeychainStore>(KeychainAccessibility::firstUnlockThisDevice),
        QList<std::shared_ptr<KeyValueStore>>{
            std::make_shared<KeychainStore>(KeychainAccessibility::firstUnlock)});
}

// With latencyMs at 0 or below there is no wait, and calls complete without returning to the event
// loop.
QCoro::Task<> InMemoryKeyValueStore::pause() {
    if (latencyMs > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(latencyMs));
}

QCoro::Task<std::optional<QString>> InMemoryKeyValueStore::read(QString key) {
    co_await pause();
    // The flag is tested after the pause, so a change made while the call waits still decides its
    // result. write() and remove() do the same.
    if (refuseReads)
        throw StorageException(QStringLiteral("Read refused: ") + key);
    const auto it = values.constFind(key);
    if (it == values.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> InMemoryKeyValueStore::write(QString key, QString value) {
    co_await pause();
    if (refuseWrites)
        throw StorageException(QStringLiteral("Write refused: ") + key);
    values.insert(key, value);
}

QCoro::Task<> InMemoryKeyValueStore::remove(QString key) {
    co_await pause();
    if (refuseRemoves)
        throw StorageException(QStringLiteral("Delete refused: ") + key);
    values.remove(key);
}
