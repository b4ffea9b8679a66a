#pragma once

#include "state/settings_store.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

/** The usage figures behind one review decision. */
struct ReviewSignals {
    qint64 vouchersCreated = 0;
    qint64 activeDays = 0;
    /** Whole days since the first use; 0 without one. */
    qint64 daysSinceFirstUse = 0;
    std::optional<QString> promptedVersion;
    std::optional<qint64> daysSincePrompted;

    /** Days are whole 24-hour periods between the two instants, rounded toward zero. */
    static ReviewSignals from(const ReviewStats &stats, const QDateTime &now);

    friend bool operator==(const ReviewSignals &, const ReviewSignals &) = default;
};

/**
 * At least 5 vouchers, 3 active days and 7 days of use, another version than at the last prompt,
 * and no prompt within the last 120 days.
 */
bool shouldAskForReview(const ReviewSignals &reviewSignals, const QString &currentVersion);

/** The platform's store review service. */
class Reviewer {
  public:
    virtual ~Reviewer() = default;
    virtual QCoro::Task<bool> isAvailable() = 0;
    /** Asks the platform to show its review dialog; the platform decides whether it does. */
    virtual QCoro::Task<> request() = 0;
};

/** The platform's store review service; desktop Linux has none, so it is never available there. */
class StoreReviewer : public Reviewer {
  public:
    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<> request() override;
};

/**
 * Asks for a store review after steady use, at most once per version and once in 120 days.
 * Keeps nothing itself: the counts live in the settings store.
 */
class ReviewPrompt : public std::enable_shared_from_this<ReviewPrompt> {
  public:
    using VersionSource = std::function<QString()>;
    using Clock = std::function<QDateTime()>;

    /** Without a version source the application's version; without a clock the current local time. */
    ReviewPrompt(std::shared_ptr<SettingsStore> settings, std::shared_ptr<Reviewer> reviewer,
                 VersionSource version = {}, Clock clock = {});

    /**
     * Counts `count` new vouchers and, when the usage calls for it, requests the review dialog.
     * Returns whether it was requested; never fails. Callers need not wait for it.
     */
    QCoro::Task<bool> onVouchersCreated(qint64 count);

  private:
    std::shared_ptr<SettingsStore> m_settings;
    std::shared_ptr<Reviewer> m_reviewer;
    VersionSource m_version;
    Clock m_clock;
};
