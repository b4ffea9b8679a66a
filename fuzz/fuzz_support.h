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

/** How a task ended; a wrapper because a task cannot return an exception_ptr itself (QCoro keeps
 *  its result and its failure in one variant). */
struct Outcome {
    std::exception_ptr failure;
};

template <typename T> QCoro::Task<Outcome> settle(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        co_return Outcome{std::current_exception()};
    }
    co_return Outcome{};
}

/** Runs a task to its end; its failure, if any, is rethrown here (QCoro::waitFor alone would hang). */
template <typename T> void run(QCoro::Task<T> task) {
    if (const Outcome outcome = QCoro::waitFor(settle(std::move(task))); outcome.failure)
        std::rethrow_exception(outcome.failure);
}

} // namespace fuzz
