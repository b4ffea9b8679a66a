/*
 * Keeps the flags that say whether the working screens are locked, beginning as loading and not
 * unlocked. start() reads the stored setting and, with the lock on, goes straight into unlock();
 * applicationStateChanged() notes when the application went to the background and may lock again
 * on its return. Both asynchronous calls finish in callbacks that update the flags first and then
 * emit changed(), so QML reads a consistent state.
 */
#include "ui/shell/biometric_gate_model.h"

#include <QQmlEngine>

#include "platform/biometric_lock.h"
#include "state/device_providers.h"
#include "state/settings_store.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>

#include <exception>

Q_LOGGING_CATEGORY(lcGate, "quorvel.gate")

namespace {
constexpr const char *kGateProperty = "quorvelGate";
} // namespace

// Has to run before QML first uses the singleton: create() finds the gate only through this engine
// property and returns null without it.
void BiometricGateModel::install(QQmlEngine &engine, BiometricGateModel *gate) {
    engine.setProperty(kGateProperty, QVariant::fromValue(gate));
}

BiometricGateModel *BiometricGateModel::create(QQmlEngine *engine, QJSEngine *) {
    auto *gate = engine ? engine->property(kGateProperty).value<BiometricGateModel *>() : nullptr;
    if (gate)
        QJSEngine::setObjectOwnership(gate, QJSEngine::CppOwnership);
    return gate;
}

BiometricGateModel::BiometricGateModel(ProviderContainer &container, QObject *parent)
    : QObject(parent), m_container(container), m_clock([] { return QDateTime::currentDateTime(); }) {}

namespace {

QCoro::Task<bool> readLock(ProviderContainer &container) {
    try {
        co_return co_await container.read(settingsStoreProvider)->getBiometricLock();
    } catch (...) {
        co_return false;
    }
}

} // namespace

void BiometricGateModel::start() {
    if (m_started)
        return;
    m_started = true;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::applicationStateChanged, this,
                         &BiometricGateModel::applicationStateChanged);
    QPointer<BiometricGateModel> self(this);
    QCoro::connect(readLock(m_container), this, [self](bool enabled) {
        if (!self)
            return;
        self->m_lockEnabled = enabled;
        // With the lock off this opens the screens; with it on they stay locked until the unlock()
        // below succeeds.
        self->m_unlocked = !enabled;
        self->m_loading = false;
        Q_EMIT self->changed();
        if (enabled)
            self->unlock();
    });
}

void BiometricGateModel::unlock() {
    if (m_authenticating)
        return;
    m_authenticating = true;
    Q_EMIT changed();
    QPointer<BiometricGateModel> self(this);
    // Captures nothing on purpose: the lambda object is gone when unlock() returns, while
    // parameters live on in the coroutine's frame across the await.
    auto ask = [](ProviderContainer &container, QString reason) -> QCoro::Task<bool> {
        // A refusal answers false; anything else failed on the way and is reported, and the
        // screens stay locked.
        try {
            co_return co_await container.read(biometricsProvider)->authenticate(reason);
        } catch (const std::exception &e) {
            qCWarning(lcGate) << "device authentication failed:" << e.what();
        } catch (...) {
            qCWarning(lcGate) << "device authentication failed";
        }
        co_return false;
    };
    QCoro::connect(ask(m_container, tr("Unlock your controllers and vouchers")), this, [self](bool ok) {
        if (!self)
            return;
        if (ok)
            self->m_unlocked = true;
        // Cleared after a refusal too, so that unlock() can be called again.
        self->m_authenticating = false;
        Q_EMIT self->changed();
    });
}

void BiometricGateModel::applicationStateChanged(Qt::ApplicationState state) {
    if (!m_lockEnabled)
        return;
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
        // Keeps the first time when Hidden is followed by Suspended: hidden at 10:00:00, suspended
        // at 10:00:50 and active at 10:01:10 counts as 70 seconds away, not 20.
        if (!m_backgroundedAt)
            m_backgroundedAt = m_clock();
    } else if (state == Qt::ApplicationActive) {
        const bool again = shouldReauthenticate(m_backgroundedAt, m_lockEnabled, m_clock());
        m_backgroundedAt.reset();
        if (again) {
            m_unlocked = false;
            Q_EMIT changed();
            unlock();
        }
    }
}
