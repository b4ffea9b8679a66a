/*
 * Follows the controller's connecting flag and announces the moment it drops from true to false,
 * provided the home screen is shown without an error.
 */
#include "ui/shell/connection_notice_model.h"

#include "l10n/app_localizations.h"
#include "state/app_controller.h"

ConnectionNoticeModel::ConnectionNoticeModel(QObject *parent) : ScreenModel(parent) {}

void ConnectionNoticeModel::attached() {
    AppController *c = controller();
    // Taking the current value lets an attempt already running at this point be announced when it
    // ends.
    m_wasConnecting = c->state().connecting;
    QObject::connect(c, &AppController::connectingChanged, this, &ConnectionNoticeModel::connectingChanged);
}

void ConnectionNoticeModel::connectingChanged() {
    const AppState &s = controller()->state();
    const bool ended = m_wasConnecting && !s.connecting;
    // Updated before the early return, so an attempt that ended in an error is not taken for a
    // fresh ending later.
    m_wasConnecting = s.connecting;
    if (!ended || s.screen != AppScreen::home || s.error)
        return;
    QString target;
    if (const auto active = s.activeController())
        target = !active->name.trimmed().isEmpty() ? active->name.trimmed() : active->host;
    if (target.isEmpty())
        target = s.host;
    const AppLocalizations l10n(m_language);
    m_message = target.isEmpty() ? l10n.translate("ConnectionNotice", "Connected")
                                 : l10n.translate("ConnectionNotice", "Connected to %1").arg(target);
    Q_EMIT connected(m_message);
}
