/*
 * Decides after each batch of new vouchers whether to ask for a store review. onVouchersCreated
 * records the batch in the settings store, condenses the returned stats into ReviewSignals and
 * lets shouldAskForReview judge them. Only if that agrees and the reviewer is available is the
 * prompt recorded and then requested.
 */
#include "state/review_prompt.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcReview, "quorvel.review", QtInfoMsg)

namespace {

constexpr qint64 msPerDay = qint64(24) * 60 * 60 * 1000;

// 47 hours give 1. A clock set back gives zero or less, which fails the minimum-day checks.
qint64 wholeDays(const QDateTime &from, const QDateTime &to) {
    return from.msecsTo(to) / msPerDay;
}

} // namespace

ReviewSignals ReviewSignals::from(const ReviewStats &stats, const QDateTime &now) {
    ReviewSignals s;
    s.vouchersCreated = stats.vouchersCreated;
    s.activeDays = stats.activeDays;
    s.daysSinceFirstUse = stats.firstUse ? wholeDays(*stats.firstUse, now) : 0;
    s.promptedVersion = stats.promptedVersion;
    if (stats.promptedAt)
        s.daysSincePrompted = wholeDays(*stats.promptedAt, now);
    return s;
}

bool shouldAskForReview(const ReviewSignals &reviewSignals, const QString &currentVersion) {
    if (reviewSignals.vouchersCreated < 5 || reviewSignals.activeDays < 3 ||
        reviewSignals.daysSinceFirstUse < 7)
        return false;
    // A missing promptedVersion never equals a version, so a first prompt passes. After a prompt
    // in 1.0, version 1.1 still waits at 119 days and may ask at 120.
    if (reviewSignals.promptedVersion == currentVersion)
        return false;
    return !reviewSignals.daysSincePrompted || *reviewSignals.daysSincePrompted >= 120;
}

QCoro::Task<bool> StoreReviewer::isAvailable() {
    co_return false;
}

QCoro::Task<> StoreReviewer::request() {
    throw std::runtime_error("no store review service on this platform");
    // Never reached, but it makes this function a coroutine, so the exception surfaces at the
    // caller's co_await and not at the call.
    co_return;
}

ReviewPrompt::ReviewPrompt(std::shared_ptr<SettingsStore> settings, std::shared_ptr<Reviewer> reviewer,
                           VersionSource version, Clock clock)
    : m_settings(std::move(settings)), m_reviewer(std::move(reviewer)),
      m_version(version ? std::move(version) : VersionSource([] {
          const QString version = QCoreApplication::applicationVersion();
          return version.isEmpty() ? QStringLiteral(QUORVEL_VERSION) : version;
      })),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

QCoro::Task<bool> ReviewPrompt::onVouchersCreated(qint64 count) {
    // Returns before the store is touched, so an empty batch does not count as an active day.
    if (count <= 0)
        co_return false;
    // Callers drop the task; whatever this prompt uses stays alive until it ends.
    const auto self = weak_from_this().lock();
    const auto settings = m_settings;
    const auto reviewer = m_reviewer;
    try {
        // One instant serves the record, the decision and the prompt date.
        const QDateTime now = m_clock();
        const ReviewStats stats = co_await settings->recordVouchersCreated(count, now);
        const QString version = m_version();
        if (!shouldAskForReview(ReviewSignals::from(stats, now), version))
            co_return false;
        if (!co_await reviewer->isAvailable())
            co_return false;
        // Recorded before the request, so a request that throws still counts as this version's
        // prompt.
        co_await settings->setReviewPrompted(now, version);
        co_await reviewer->request();
        co_return true;
    } catch (const std::exception &e) {
        qCDebug(lcReview) << "review prompt skipped:" << e.what();
    } catch (...) {
        qCDebug(lcReview) << "review prompt skipped";
    }
    co_return false;
}
