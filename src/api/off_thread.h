#pragma once

#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace quorvel {

namespace detail {
/** What a function run on a worker thread produced: its value, or what it threw. */
template <typename T> struct OffThreadResult {
    std::optional<T> value;
    std::exception_ptr failure;
};
} // namespace detail

/**
 * Runs `work` on a worker thread of the global pool and resumes the caller on its own thread with
 * the value; what `work` throws is thrown to the caller as it was. For reading controller answers
 * into records and other pure work on whole lists, which takes long enough to hold up the window's
 * drawing on the user-interface thread. `work` must own what it touches (capture by value or by
 * shared pointer), because the caller may be gone by the time it ends.
 */
template <typename F> QCoro::Task<std::invoke_result_t<F>> offThread(F work) {
    using T = std::invoke_result_t<F>;
    detail::OffThreadResult<T> result = co_await QtConcurrent::run([work = std::move(work)]() mutable {
        detail::OffThreadResult<T> outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    });
    if (result.failure)
        std::rethrow_exception(result.failure);
    co_return std::move(*result.value);
}

} // namespace quorvel
