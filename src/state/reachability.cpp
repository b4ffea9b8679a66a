/*
 * Keeps a live answer to whether a controller can be reached. A ReachabilityWatch gathers the
 * wanted target and asks the ReachabilityFamily for its notifier; the family holds notifiers only
 * weakly, so the watches own them. The notifier calls verify() on its client, and the outcome or
 * the time limit ends in _finish, the one place that changes m_status. From there statusChanged
 * travels back to the watch, which passes it on.
 */
#include "state/reachability.h"

#include "models/saved_controller.h"

#include <QGuiApplication>

ReachabilityTarget ReachabilityTarget::of(const SavedController &controller) {
    return ReachabilityTarget{controller.host, controller.apiKey, controller.certFingerprint};
}

size_t qHash(const ReachabilityTarget &target, size_t seed) {
    // The has_value() flag is hashed too, because operator== tells a missing fingerprint from an
    // empty one while value_or() makes them look alike.
    return qHashMulti(seed, target.host, target.apiKey, target.certFingerprint.value_or(QString()),
                      target.certFingerprint.has_value());
}

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent) {
    // The cast gives null without an application object or with a plain QCoreApplication; nothing
    // is connected then.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::applicationStateChanged, this,
                         [this](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive)
                                 Q_EMIT resumed();
                         });
}

namespace {

/**
 * The probe's pin. Without a stored fingerprint the probe accepts no certificate that the platform
 * does not trust: trusting a new certificate is the user's decision in the connection flow, never
 * a background probe's, which would send the key to whatever answers at the address.
 */
std::shared_ptr<CertificatePin> probePin(const ReachabilityTarget &target) {
    return std::make_shared<CertificatePin>(target.certFingerprint.value_or(QString()));
}

} // namespace

// The client is built from m_target, as the parameter has been moved from by then. This relies on
// m_target being declared before m_client in the class.
ReachabilityNotifier::ReachabilityNotifier(ReachabilityTarget target, const ClientFactory &factory,
                                           AppLifecycle *lifecycle, ReachabilityOptions options,
                                           QObject *parent)
    : QObject(parent), m_target(std::move(target)), m_options(options),
      m_client(factory(m_target.host, m_target.apiKey, probePin(m_target))) {
    m_timer.setInterval(m_options.interval);
    QObject::connect(&m_timer, &QTimer::timeout, this, &ReachabilityNotifier::_probe);
    m_timer.start();

    if (lifecycle)
        m_lifecycle =
            QObject::connect(lifecycle, &AppLifecycle::resumed, this, &ReachabilityNotifier::_probe);

    m_limit.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, which would be 300 ms at a limit of 6000
    // ms.
    m_limit.setTimerType(Qt::PreciseTimer);
    m_limit.setInterval(m_options.probeLimit);
    QObject::connect(&m_limit, &QTimer::timeout, this, [this] { _finish(m_round, false); });

    // The first probe waits for the event loop, so the creator can connect to statusChanged before
    // a result arrives.
    QTimer::singleShot(0, this, &ReachabilityNotifier::_probe);
}

ReachabilityNotifier::~ReachabilityNotifier() {
    dispose();
}

void ReachabilityNotifier::dispose() {
    if (m_disposed)
        return;
    // Set before the client is closed, so that an answer caused by closing it is already ignored
    // by _finish. It also makes a second call harmless: the shared pointer's deleter and the
    // destructor both come here.
    m_disposed = true;
    m_timer.stop();
    m_limit.stop();
    QObject::disconnect(m_lifecycle);
    if (m_client)
        m_client->close();
}

void ReachabilityNotifier::_probe() {
    if (m_disposed || m_probing)
        return;
    m_probing = true;
    // The number ties an answer to its probe. If round 4 hits the limit and round 5 has begun when
    // the answer of round 4 arrives, 4 no longer equals m_round and _finish drops it.
    const quint64 round = ++m_round;
    m_limit.start();
    _runProbe(QPointer<ReachabilityNotifier>(this), m_client, round, m_target.apiKey.isEmpty());
}

// Static, with its arguments held by value, because the notifier may be destroyed during the
// await. The client stays alive through its shared pointer, and `self` turns null.
QCoro::Task<> ReachabilityNotifier::_runProbe(QPointer<ReachabilityNotifier> self,
                                              std::shared_ptr<UnifiClient> client, quint64 round, bool keyless) {
    bool answered = false;
    try {
        co_await client->verify();
        answered = true;
    } catch (const UnifiException &e) {
        // A status code means that a server did answer. A 401 therefore counts as reachable
        // without a key, but as unreachable with one.
        answered = keyless && e.statusCode.has_value();
    } catch (...) {
        // Refused key, certificate, HTTP error or no connection: all mean unreachable.
    }
    if (self)
        self->_finish(round, answered);
}

void ReachabilityNotifier::_finish(quint64 round, bool answered) {
    // A late answer of a timed-out probe, or any answer after release, changes nothing.
    if (m_disposed || !m_probing || round != m_round)
        return;
    m_limit.stop();
    // Cleared before the signal, so a slot connected to statusChanged can already start the next
    // probe.
    m_probing = false;
    const auto status = answered ? ReachabilityStatus::reachable : ReachabilityStatus::unreachable;
    if (status != m_status) {
        m_status = status;
        Q_EMIT statusChanged();
    }
}

ReachabilityFamily::ReachabilityFamily(ClientFactory factory, ReachabilityOptions options,
                                       AppLifecycle *lifecycle, QObject *parent)
    : QObject(parent), m_factory(std::move(factory)), m_options(options),
      m_lifecycle(lifecycle ? lifecycle : new AppLifecycle(this)) {}

// Watchers may still own notifiers at this point, so these are disposed rather than deleted;
// isDisposed() then tells a watch to look for another one.
ReachabilityFamily::~ReachabilityFamily() {
    for (const auto &member : std::as_const(m_members))
        if (auto notifier = member.lock())
            notifier->dispose();
}

std::shared_ptr<ReachabilityNotifier> ReachabilityFamily::watch(const ReachabilityTarget &target) {
    if (auto it = m_members.constFind(target); it != m_members.constEnd())
        if (auto notifier = it->lock(); notifier && !notifier->isDisposed())
            return notifier;
    // Entries whose notifier is gone stay in the hash until a new notifier is made, and are swept
    // out here.
    for (auto it = m_members.begin(); it != m_members.end();)
        it = it->expired() ? m_members.erase(it) : std::next(it);
    auto *raw = new ReachabilityNotifier(target, m_factory, m_lifecycle, m_options);
    // Released when its last watcher lets go; deletion waits for the event loop, as the last
    // watcher may let go from inside one of the notifier's own signals.
    std::shared_ptr<ReachabilityNotifier> notifier(raw, [](ReachabilityNotifier *n) {
        // Probing stops at once, even though the object itself lives on until the event loop
        // deletes it.
        n->dispose();
        n->deleteLater();
    });
    m_members.insert(target, notifier);
    return notifier;
}

ReachabilityWatch::ReachabilityWatch(ReachabilityFamily *family, QObject *parent)
    : QObject(parent), m_family(family) {}

ReachabilityWatch::~ReachabilityWatch() {
    QObject::disconnect(m_statusConnection);
}

void ReachabilityWatch::setFamily(ReachabilityFamily *family) {
    if (m_family == family)
        return;
    m_family = family;
    _scheduleRewatch();
}

void ReachabilityWatch::setHost(const QString &host) {
    if (m_target.host == host)
        return;
    m_target.host = host;
    Q_EMIT targetChanged();
    _scheduleRewatch();
}

void ReachabilityWatch::setApiKey(const QString &apiKey) {
    if (m_target.apiKey == apiKey)
        return;
    m_target.apiKey = apiKey;
    Q_EMIT targetChanged();
    _scheduleRewatch();
}

void ReachabilityWatch::setCertFingerprint(const QString &fingerprint) {
    // Stored as a missing value, so the target equals that of a controller saved without a
    // fingerprint and shares its notifier.
    std::optional<QString> value = fingerprint.isEmpty() ? std::nullopt : std::optional<QString>(fingerprint);
    if (m_target.certFingerprint == value)
        return;
    m_target.certFingerprint = std::move(value);
    Q_EMIT targetChanged();
    _scheduleRewatch();
}

ReachabilityStatus ReachabilityWatch::status() const {
    return m_notifier ? m_notifier->status() : ReachabilityStatus::checking;
}

void ReachabilityWatch::setTarget(const ReachabilityTarget &target) {
    const bool changed = !(m_target == target);
    m_target = target;
    if (changed)
        Q_EMIT targetChanged();
    // Runs even for an unchanged target, since the notifier may be disposed or a queued change
    // still waiting. A queued call that arrives later finds the target already watched and
    // returns.
    _rewatch();
}

void ReachabilityWatch::_scheduleRewatch() {
    if (m_rewatchScheduled)
        return;
    m_rewatchScheduled = true;
    QMetaObject::invokeMethod(this, &ReachabilityWatch::_rewatch, Qt::QueuedConnection);
}

void ReachabilityWatch::_rewatch() {
    m_rewatchScheduled = false;
    if (m_notifier && m_notifier->target() == m_target && m_family && !m_notifier->isDisposed())
        return;
    // Compared at the end, so a switch signals only a visible change: from unreachable to a fresh
    // notifier's checking emits once, from checking to checking not at all.
    const auto before = status();
    QObject::disconnect(m_statusConnection);
    m_notifier.reset();
    // A blank host gets no notifier, and status() then reports checking.
    if (m_family && !m_target.host.trimmed().isEmpty()) {
        // The notifier may be shared and already have a result, which status() shows immediately.
        m_notifier = m_family->watch(m_target);
        m_statusConnection = QObject::connect(m_notifier.get(), &ReachabilityNotifier::statusChanged, this,
                                              &ReachabilityWatch::statusChanged);
    }
    if (status() != before)
        Q_EMIT statusChanged();
}
