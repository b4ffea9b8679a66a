/*
 * Makes the share code of one profile asynchronously and reports the progress as a status. The
 * build needs a controller and a profile id, which may come in either order, so attached() and
 * setProfileId() both try it and the first try with both runs. A coroutine then fetches the
 * passwords and encodes the code, and its continuation stores the result.
 */
#include "ui/controllers/profile_share_model.h"

#include "models/profile_share.h"
#include "platform/file_export.h"
#include "state/app_controller.h"
#include "state/profile_wifi_share.h"
#include "state/providers.h"
#include "state/wifi_password_store.h"
#include "ui/common/app_context.h"

#include <QCoroTask>

ProfileShareModel::ProfileShareModel(QObject *parent) : ScreenModel(parent) {}

void ProfileShareModel::setProfileId(const QString &id) {
    if (m_profileId == id)
        return;
    m_profileId = id;
    Q_EMIT profileIdChanged();
    // After the first build a new id is stored and announced, but label and code stay as they are.
    _build();
}

void ProfileShareModel::attached() { _build(); }

// The signal also announces code and label, so set those before calling this.
void ProfileShareModel::_setStatus(const QString &status) {
    m_status = status;
    Q_EMIT statusChanged();
}

void ProfileShareModel::_build() {
    // Built once, for the profile the sheet was opened with.
    if (m_started || !controller() || m_profileId.isEmpty())
        return;
    std::optional<Profile> profile;
    for (const Profile &p : controller()->state().profiles)
        if (p.id == m_profileId)
            profile = p;
    // Set before the result is checked, so a profile not found is final too.
    m_started = true;
    if (!profile) {
        _setStatus(QStringLiteral("failed"));
        return;
    }
    std::shared_ptr<WifiPasswordStore> store = m_store;
    if (!store && context())
        store = context()->container().read(wifiPasswordStoreProvider);
    m_label = profile->controllers.size() >= 2
                  ? profile->name + QStringLiteral(" \u00B7 ") + QString::number(profile->controllers.size())
                  : profile->name;
    _setStatus(QStringLiteral("loading"));
    // Captures nothing on purpose: parameters are copied into the coroutine and outlive this
    // function, while captures would go with the lambda.
    auto collect = [](Profile profile, std::shared_ptr<WifiPasswordStore> store) -> QCoro::Task<std::optional<QString>> {
        try {
            if (!store)
                co_return std::nullopt;
            const auto wifi = co_await profileWifiForSharing(profile, store);
            co_return ProfileShare::of(profile, wifi).encode();
        } catch (...) {
            co_return std::nullopt;
        }
    };
    // The sheet may close before the passwords arrive: then nothing is shown.
    QCoro::connect(collect(*profile, store), this, [this](std::optional<QString> code) {
        if (!code) {
            _setStatus(QStringLiteral("failed"));
            return;
        }
        m_code = *code;
        _setStatus(QStringLiteral("ready"));
    });
}

bool ProfileShareModel::copy() const {
    if (m_code.isEmpty())
        return false;
    DesktopShareSheet::copyText(m_code);
    return true;
}
