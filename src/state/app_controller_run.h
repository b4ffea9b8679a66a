/*
 * Runs one asynchronous operation and folds its outcome into the published AppState. _onSite pins
 * the current client and site, supplies a staleness test if the caller gave none, and hands over
 * to _run, which raises the busy flag, awaits the work and then drops, reports or applies the
 * result. Changes are made on a copy of m_state and take effect through publish. The returned
 * RunEnd tells the caller which way it went.
 */
#pragma once

#include "state/app_controller.h"

#include <QPointer>

#include <type_traits>
#include <utility>

namespace quorvel::detail {

/** Calls `apply` on the next state; true unless it returns false. */
template <class Apply, class... Result> bool applyResult(Apply &apply, AppState &next, Result &&...result) {
    if constexpr (std::is_void_v<std::invoke_result_t<Apply &, AppState &, Result...>>) {
        apply(next, std::forward<Result>(result)...);
        return true;
    } else {
        return apply(next, std::forward<Result>(result)...);
    }
}

} // namespace quorvel::detail

template <class Work, class Apply>
QCoro::Task<AppController::RunEnd> AppController::_run(OperationRun run, Work work, Apply apply) {
    using Result = typename std::invoke_result_t<Work &>::value_type;
    QPointer<AppController> self(this);
    // Numbers this run so that, on going stale, it can tell whether a later one has started: if
    // run 4 ends stale with the counter at 5, the busy flag is left to run 5.
    const int number = run.runs ? ++*run.runs : 0;
    if (run.busy) {
        AppState next = m_state;
        next.*run.busy = true;
        (next.*run.error).reset();
        if (run.starting)
            run.starting(next);
        publish(next);
    }
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> result;
    try {
        if constexpr (std::is_void_v<Result>) {
            co_await work();
            result = true;
        } else {
            result = co_await work();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return RunEnd::gone;
    // Tested before the failure, so an error from a source already left is dropped too.
    if (run.current && !run.current()) {
        if (run.busy && run.runs && number == *run.runs && m_state.*run.busy) {
            AppState next = m_state;
            next.*run.busy = false;
            publish(next);
        }
        co_return RunEnd::stale;
    }
    // Copied afresh after the await, since a copy from before it would undo whatever was published
    // meanwhile.
    AppState next = m_state;
    if (run.busy)
        next.*run.busy = false;
    if (failure) {
        if (run.failed)
            run.failed(next, failure);
        else
            next.*run.error = _msg(failure);
        publish(next);
        co_return RunEnd::failed;
    }
    bool publishes;
    if constexpr (std::is_void_v<Result>)
        publishes = quorvel::detail::applyResult(apply, next);
    else
        publishes = quorvel::detail::applyResult(apply, next, std::move(*result));
    if (!publishes)
        co_return RunEnd::stale;
    publish(next);
    co_return RunEnd::done;
}

template <class Work, class Apply>
QCoro::Task<AppController::RunEnd> AppController::_onSite(OperationRun run, Work work, Apply apply) {
    if (!m_client || !m_state.selectedSite)
        co_return RunEnd::skipped;
    // Held by value, so the work keeps its client and site even if the user switches while it is
    // suspended.
    const std::shared_ptr<UnifiClient> client = m_client;
    const Site site = *m_state.selectedSite;
    if (!run.current)
        run.current = [this, client, site] { return _sameSource(client, site); };
    co_return co_await _run(
        std::move(run), [work, client, site] { return work(client, site); }, std::move(apply));
}
