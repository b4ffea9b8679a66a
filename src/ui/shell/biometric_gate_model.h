#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class ProviderContainer;
class QJSEngine;
class QQmlEngine;

/**
 * The state of the lock in front of the working screens: reads the lock setting once, asks for
 * device authentication, and locks again after a minute in the background.
 */
class BiometricGateModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LockGate)
    QML_SINGLETON
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool lockEnabled READ lockEnabled NOTIFY changed)
    Q_PROPERTY(bool unlocked READ unlocked NOTIFY changed)
    Q_PROPERTY(bool authenticating READ authenticating NOTIFY changed)

public:
    explicit BiometricGateModel(ProviderContainer &container, QObject *parent = nullptr);

    /** Makes `gate` the engine's `LockGate` singleton. */
    static void install(QQmlEngine &engine, BiometricGateModel *gate);
    static BiometricGateModel *create(QQmlEngine *engine, QJSEngine *);

    bool loading() const { return m_loading; }
    bool lockEnabled() const { return m_lockEnabled; }
    bool unlocked() const { return m_unlocked; }
    bool authenticating() const { return m_authenticating; }

    /** Reads the lock setting (only the first call does anything) and listens to the lifecycle. */
    Q_INVOKABLE void start();
    /** Asks for device authentication unless a request is already running. */
    Q_INVOKABLE void unlock();

    /** The clock of the background rule; tests replace it. */
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    /** Reacts to a lifecycle change (Active = resumed, Hidden/Suspended = paused). */
    void applicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    void changed();

private:
    ProviderContainer &m_container;
    std::function<QDateTime()> m_clock;
    bool m_started = false;
    bool m_loading = true;
    bool m_lockEnabled = false;
    bool m_unlocked = false;
    bool m_authenticating = false;
    std::optional<QDateTime> m_backgroundedAt;
};
