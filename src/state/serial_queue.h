#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QPromise>

#include <memory>

/**
 * Lets coroutines take turns: a turn begins once every earlier turn has ended, whether that
 * one succeeded or failed. A turn ends when its Turn object goes away.
 */
class SerialQueue {
  public:
    class Turn {
      public:
        explicit Turn(std::shared_ptr<QPromise<void>> promise) : m_promise(std::move(promise)) {}
        Turn(Turn &&) noexcept = default;
        Turn &operator=(Turn &&) noexcept = default;
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        ~Turn() {
            if (m_promise)
                m_promise->finish();
        }

      private:
        std::shared_ptr<QPromise<void>> m_promise;
    };

    /**
     * Joins the queue at once (the place is taken when this is called) and resumes when it is
     * this caller's turn. The queue itself may go away while callers wait.
     */
    QCoro::Task<Turn> enter();

  private:
    QFuture<void> m_tail = QtFuture::makeReadyFuture();
};
