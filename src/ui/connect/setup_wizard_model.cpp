#include "ui/connect/setup_wizard_model.h"

#include "models/controller_address.h"
#include "state/app_controller.h"
#include "ui/common/app_context.h"

#include <QCoroTask>

SetupWizardModel::SetupWizardModel(QObject *parent) : ScreenModel(parent) {}

void SetupWizardModel::attached() {
    const auto &setup = controller()->state().setup;
    m_isNewProfile = !setup || setup->isNewProfile;
    m_profileStep = m_isNewProfile;
    m_profileName = setup ? setup->profile.name : QString();
    Q_EMIT changed();
}

void SetupWizardModel::setProfileName(const QString &v) {
    if (m_profileName == v)
        return;
    m_profileName = v;
    Q_EMIT changed();
}

void SetupWizardModel::setControllerName(const QString &v) {
    if (m_controllerName == v)
        return;
    m_controllerName = v;
    Q_EMIT changed();
}

void SetupWizardModel::setAddress(const QString &v) {
    if (m_address == v)
        return;
    m_address = v;
    Q_EMIT changed();
}

void SetupWizardModel::setApiKey(const QString &v) {
    if (m_apiKey == v)
        return;
    m_apiKey = v;
    Q_EMIT changed();
}

QString SetupWizardModel::effectiveHost() const {
    return m_manualEntry || m_proxyMode ? m_address.trimmed() : m_selectedAddress;
}

bool SetupWizardModel::validAddress() const { return isValidControllerAddress(effectiveHost()); }

bool SetupWizardModel::canConnect() const {
    return validAddress() && !m_controllerName.trimmed().isEmpty() && !m_profileName.trimmed().isEmpty() &&
           !m_apiKey.trimmed().isEmpty();
}

QStringList SetupWizardModel::requirements() const {
    QStringList missing;
    if (m_profileName.trimmed().isEmpty())
        missing << tr("Profile name") + tr(" is required.");
    if (!m_profileStep) {
        if (m_controllerName.trimmed().isEmpty())
            missing << tr("Controller name") + tr(" is required.");
        if (!validAddress())
            missing << tr("Select a controller or enter a valid HTTP/HTTPS address.");
        if (m_apiKey.trimmed().isEmpty())
            missing << (m_proxyMode ? tr("Proxy token") : tr("API key")) + tr(" is required.");
    }
    return missing;
}

QString SetupWizardModel::submitHint() const {
    if (submitReady())
        return {};
    QStringList names;
    if (m_profileName.trimmed().isEmpty())
        names << tr("Profile name");
    if (!m_profileStep) {
        if (m_controllerName.trimmed().isEmpty())
            names << tr("Controller name");
        if (!validAddress())
            names << (m_proxyMode ? tr("Proxy address") : tr("Controller address"));
        if (m_apiKey.trimmed().isEmpty())
            names << (m_proxyMode ? tr("Proxy token") : tr("API key"));
    }
    return tr("Still missing: %1").arg(names.join(QStringLiteral(", ")));
}

void SetupWizardModel::reveal() {
    m_showRequirements = true;
    Q_EMIT changed();
    Q_EMIT requirementsRevealed();
}

bool SetupWizardModel::next() {
    if (m_profileName.trimmed().isEmpty()) {
        reveal();
        return false;
    }
    m_profileStep = false;
    m_showRequirements = false;
    Q_EMIT changed();
    return true;
}

void SetupWizardModel::back() {
    AppController *c = controller();
    if (!c || c->state().connecting)
        return;
    if (!m_profileStep && m_isNewProfile) {
        c->clearError();
        m_profileStep = true;
        m_showRequirements = false;
        Q_EMIT changed();
        return;
    }
    c->cancelSetup();
}

bool SetupWizardModel::connect() {
    if (!canConnect()) {
        reveal();
        return false;
    }
    if (AppController *c = controller())
        c->finishSetup(m_apiKey, m_controllerName, effectiveHost(), m_profileName);
    return true;
}

void SetupWizardModel::setProxyMode(bool proxy) {
    if (proxy == m_proxyMode)
        return;
    m_proxyMode = proxy;
    m_manualEntry = proxy;
    m_selectedAddress.clear();
    m_address.clear();
    m_apiKey.clear();
    // The error belonged to the other kind of connection.
    if (AppController *c = controller(); c && c->state().error)
        c->clearError();
    Q_EMIT changed();
}

void SetupWizardModel::toggleManualEntry() {
    m_manualEntry = !m_manualEntry;
    Q_EMIT changed();
}

void SetupWizardModel::pick(const QString &address, const QString &name) {
    m_selectedAddress = address;
    if (m_controllerName.trimmed().isEmpty())
        m_controllerName = name.isEmpty() ? controllerAddress(address) : name;
    Q_EMIT changed();
}
