#pragma once
// Shared pieces of the libFuzzer targets: each target feeds one reader of outside input and lets
// any failure other than the reader's documented one surface as a crash.

#include <QByteArray>
#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace fuzz {

/** The input as bytes, without copying. */
inline QByteArray bytes(const uint8_t *data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

/** An application object for readers that run as coroutines or need Qt's event loop. */
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "quorvel-fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

template <typename T> QCoro::Task<std::exception_ptr> settle(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        co_return std::current_exception();
    }
    co_return nullptr;
}

/** Runs a task to its end; its failure, if any, is rethrown here (QCoro::waitFor alone would hang). */
template <typename T> void run(QCoro::Task<T> task) {
    if (const std::exception_ptr failure = QCoro::waitFor(settle(std::move(task))))
        std::rethrow_exception(failure);
}

} // namespace fuzz
