#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <utility>

// QCoro::waitFor never returns when the awaited task throws; these helpers carry the failure
// out of the event loop and rethrow it in the test.
namespace testing {

template <typename T>
QCoro::Task<std::pair<std::optional<T>, std::exception_ptr>> capture(QCoro::Task<T> task) {
    try {
        co_return std::pair<std::optional<T>, std::exception_ptr>{co_await std::move(task), nullptr};
    } catch (...) {
        co_return std::pair<std::optional<T>, std::exception_ptr>{std::nullopt, std::current_exception()};
    }
}

struct Outcome {
    std::exception_ptr failure;
};

inline QCoro::Task<Outcome> captureVoid(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        co_return Outcome{std::current_exception()};
    }
    co_return Outcome{};
}

/** Runs the task to its end and returns its value, or rethrows its failure. */
template <typename T> T run(QCoro::Task<T> task) {
    if constexpr (std::is_void_v<T>) {
        if (auto outcome = QCoro::waitFor(captureVoid(std::move(task))); outcome.failure)
            std::rethrow_exception(outcome.failure);
    } else {
        auto [value, failure] = QCoro::waitFor(capture(std::move(task)));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*value);
    }
}

/** The task's failure of type E; absent when it succeeded. Other failures propagate. */
template <typename E, typename T> std::optional<E> failureOf(QCoro::Task<T> task) {
    try {
        run(std::move(task));
    } catch (const E &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace testing
