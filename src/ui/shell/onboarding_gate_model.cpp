/*
 * Decides from one stored flag whether the introduction still has to show. Attaching starts an
 * asynchronous read and finish() starts a write that nobody waits for; both report through _set(),
 * which makes the answer known and notifies QML.
 */
#include "ui/shell/onboarding_gate_model.h"

#include "state/providers.h"
#include "state/settings_store.h"
#include "ui/common/app_context.h"

#include <QCoroTask>

OnboardingGateModel::OnboardingGateModel(QObject *parent) : ScreenModel(parent) {}

void OnboardingGateModel::attached() {
    // Without a context there are no settings to ask, so the introduction counts as seen.
    if (!context()) {
        _set(true);
        return;
    }
    auto read = [](std::shared_ptr<SettingsStore> store) -> QCoro::Task<bool> {
        try {
            co_return co_await store->getOnboardingSeen();
        } catch (...) {
            co_return true;
        }
    };
    QCoro::connect(read(context()->container().read(settingsStoreProvider)), this, [this](bool seen) {
        // finish() may run while the read is still pending; its answer stands, and a late false
        // does not bring the introduction back.
        if (!m_known)
            _set(seen);
    });
}

void OnboardingGateModel::finish() {
    _set(true);
    if (!context())
        return;
    auto write = [](std::shared_ptr<SettingsStore> store) -> QCoro::Task<> {
        try {
            co_await store->setOnboardingSeen();
        } catch (...) {
            // The introduction shows again at the next start.
        }
    };
    write(context()->container().read(settingsStoreProvider));
}

void OnboardingGateModel::_set(bool seen) {
    m_known = true;
    m_seen = seen;
    Q_EMIT changed();
}
