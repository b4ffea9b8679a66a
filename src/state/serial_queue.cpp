/*
 * Callers put their own future at the tail and wait for the one they replaced, which gives turns
 * in call order.
 */
#include "state/serial_queue.h"

#include <QCoroFuture>

#include <utility>

QCoro::Task<SerialQueue::Turn> SerialQueue::enter() {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> previous = std::exchange(m_tail, promise->future());
    Turn turn(std::move(promise));
    if (!previous.isFinished())
        co_await previous;
    co_return turn;
}
