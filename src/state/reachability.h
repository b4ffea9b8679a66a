#pragma once

#include "api/unifi_client.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

struct SavedController;

namespace ReachabilityTypes {
Q_NAMESPACE
/** Whether a saved controller answers right now; `checking` only until the first probe ends. */
enum class ReachabilityStatus { checking, reachable, unreachable };
Q_ENUM_NS(ReachabilityStatus)
} // namespace ReachabilityTypes
using ReachabilityTypes::ReachabilityStatus;

/**
 * What one reachability state probes. The certificate fingerprint the controller is trusted with
 * belongs to it: the probe sends the API key only to a server presenting that certificate.
 */
struct ReachabilityTarget {
    QString host;
    QString apiKey;
    std::optional<QString> certFingerprint;

    static ReachabilityTarget of(const SavedController &controller);

    friend bool operator==(const ReachabilityTarget &, const ReachabilityTarget &) = default;
};

size_t qHash(const ReachabilityTarget &target, size_t seed = 0);

/** Timings of the probes; tests shorten them. */
struct ReachabilityOptions {
    std::chrono::milliseconds interval{30000};
    /** A probe without an answer within this time counts as unreachable. */
    std::chrono::milliseconds probeLimit{6000};
};

/** Tells when the application returns to the foreground. */
class AppLifecycle : public QObject {
    Q_OBJECT
  public:
    /** Follows the running QGuiApplication, if there is one. */
    explicit AppLifecycle(QObject *parent = nullptr);

  Q_SIGNALS:
    void resumed();
};

/**
 * The reachability state of one target: probes at once, then every interval and on every return
 * to the foreground, one probe at a time. Once disposed its status never changes again.
 */
class ReachabilityNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(ReachabilityTypes::ReachabilityStatus status READ status NOTIFY statusChanged)

  public:
    ReachabilityNotifier(ReachabilityTarget target, const ClientFactory &factory, AppLifecycle *lifecycle,
                         ReachabilityOptions options = {}, QObject *parent = nullptr);
    ~ReachabilityNotifier() override;

    ReachabilityStatus status() const { return m_status; }
    const ReachabilityTarget &target() const { return m_target; }
    bool isDisposed() const { return m_disposed; }
    bool isProbing() const { return m_probing; }

    /** Stops the timer and the foreground subscription and closes the client. */
    void dispose();

    /** Starts a probe unless one is running or the state was released. */
    void _probe();

  Q_SIGNALS:
    void statusChanged();

  private:
    /**
     * `keyless`: a controller used with an administrator's login has no key to check, and the
     * probe does not log in; any HTTP answer counts.
     */
    static QCoro::Task<> _runProbe(QPointer<ReachabilityNotifier> self, std::shared_ptr<UnifiClient> client,
                                   quint64 round, bool keyless);
    void _finish(quint64 round, bool answered);

    ReachabilityTarget m_target;
    ReachabilityOptions m_options;
    std::shared_ptr<UnifiClient> m_client;
    QTimer m_timer;
    QTimer m_limit;
    QMetaObject::Connection m_lifecycle;
    ReachabilityStatus m_status = ReachabilityStatus::checking;
    quint64 m_round = 0;
    bool m_probing = false;
    bool m_disposed = false;
};

/**
 * The family of reachability states keyed by target. Everyone watching an equal target shares
 * one notifier; it is released when its last watcher lets go, or when the family ends.
 */
class ReachabilityFamily : public QObject {
    Q_OBJECT
  public:
    explicit ReachabilityFamily(ClientFactory factory, ReachabilityOptions options = {},
                                AppLifecycle *lifecycle = nullptr, QObject *parent = nullptr);
    ~ReachabilityFamily() override;

    std::shared_ptr<ReachabilityNotifier> watch(const ReachabilityTarget &target);
    AppLifecycle *lifecycle() const { return m_lifecycle; }

  private:
    ClientFactory m_factory;
    ReachabilityOptions m_options;
    QPointer<AppLifecycle> m_lifecycle;
    QHash<ReachabilityTarget, std::weak_ptr<ReachabilityNotifier>> m_members;
};

/**
 * A handle that the dot of one controller holds: set host, key and fingerprint, read `status`.
 * Property changes are gathered and the new target is watched once control returns to the event
 * loop, so setting the three properties one after another makes one state, not three.
 */
class ReachabilityWatch : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY targetChanged)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY targetChanged)
    Q_PROPERTY(QString certFingerprint READ certFingerprint WRITE setCertFingerprint NOTIFY targetChanged)
    Q_PROPERTY(ReachabilityTypes::ReachabilityStatus status READ status NOTIFY statusChanged)

  public:
    explicit ReachabilityWatch(ReachabilityFamily *family = nullptr, QObject *parent = nullptr);
    ~ReachabilityWatch() override;

    /** Set once, before the first target. */
    void setFamily(ReachabilityFamily *family);
    QString host() const { return m_target.host; }
    void setHost(const QString &host);
    QString apiKey() const { return m_target.apiKey; }
    void setApiKey(const QString &apiKey);
    QString certFingerprint() const { return m_target.certFingerprint.value_or(QString()); }
    /** An empty text means none. */
    void setCertFingerprint(const QString &fingerprint);
    /** Watches `target` at once. */
    void setTarget(const ReachabilityTarget &target);
    ReachabilityStatus status() const;
    const std::shared_ptr<ReachabilityNotifier> &notifier() const { return m_notifier; }

  Q_SIGNALS:
    void targetChanged();
    void statusChanged();

  private:
    void _scheduleRewatch();
    void _rewatch();

    QPointer<ReachabilityFamily> m_family;
    bool m_rewatchScheduled = false;
    ReachabilityTarget m_target;
    std::shared_ptr<ReachabilityNotifier> m_notifier;
    QMetaObject::Connection m_statusConnection;
};
