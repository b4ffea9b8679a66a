#pragma once

#include "await_task.h"
#include "state/secure_storage.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>

/**
 * Passes every call on to another store and notes it in a log shared between stores
 * ("name:read:key", "name:write:key", "name:remove:key"), so a test can see their order.
 * It can also refuse the n-th write.
 */
class RecordingStore : public KeyValueStore {
  public:
    RecordingStore(QString name, std::shared_ptr<QStringList> log,
                   std::shared_ptr<InMemoryKeyValueStore> inner = std::make_shared<InMemoryKeyValueStore>())
        : inner(std::move(inner)), m_name(std::move(name)), m_log(std::move(log)) {}

    std::shared_ptr<InMemoryKeyValueStore> inner;
    /** 1-based number of the write to refuse; 0 refuses none. */
    int refuseWriteNumber = 0;

    QCoro::Task<std::optional<QString>> read(QString key) override {
        m_log->append(m_name + QStringLiteral(":read:") + key);
        co_return co_await inner->read(key);
    }
    QCoro::Task<> write(QString key, QString value) override {
        m_log->append(m_name + QStringLiteral(":write:") + key);
        if (++m_writes == refuseWriteNumber)
            throw StorageException(QStringLiteral("refused"));
        co_await inner->write(key, value);
    }
    QCoro::Task<> remove(QString key) override {
        m_log->append(m_name + QStringLiteral(":remove:") + key);
        co_await inner->remove(key);
    }

  private:
    QString m_name;
    std::shared_ptr<QStringList> m_log;
    int m_writes = 0;
};

/** A read value for comparing; "<absent>" when there is none. */
inline QString orAbsent(const std::optional<QString> &value) {
    return value.value_or(QStringLiteral("<absent>"));
}
