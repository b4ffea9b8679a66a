/*
 * Holds the inputs of the add-controller wizard and decides from them which step shows, what is
 * missing and what is sent to the controller. effectiveHost() gives the one address that
 * validation, the trial check and the final connect share. Edits of the address or the credentials
 * drop the last check's result and the old server error. Submitting with gaps goes through
 * reveal(), which turns the messages on, while complete input is handed to the AppController,
 * whose state and signals bring back scan results and errors.
 */
#include "ui/connect/setup_wizard_model.h"

#include "models/controller_address.h"
#include "state/app_controller.h"
#include "ui/common/app_context.h"

#include <QCoroTask>

SetupWizardModel::SetupWizardModel(QObject *parent) : ScreenModel(parent) {}

void SetupWizardModel::attached() {
    // A missing setup counts as a new profile with an empty name. An existing profile skips the
    // profile step and starts at the controller's inputs.
    const auto &setup = controller()->state().setup;
    m_isNewProfile = !setup || setup->isNewProfile;
    m_profileStep = m_isNewProfile;
    m_profileName = setup ? setup->profile.name : QString();
    AppController *c = controller();
    // The QObject:: prefix is needed: this class has its own connect(), which hides the inherited
    // one. The scan getters read the controller's state directly, so one signal can stand for
    // three changes.
    QObject::connect(c, &AppController::scanningChanged, this, &SetupWizardModel::scanChanged);
    QObject::connect(c, &AppController::discoveredChanged, this, &SetupWizardModel::scanChanged);
    QObject::connect(c, &AppController::scanFoundNothingChanged, this, &SetupWizardModel::scanChanged);
    QObject::connect(c, &AppController::errorChanged, this, &SetupWizardModel::errorFieldChanged);
    Q_EMIT changed();
    Q_EMIT scanChanged();
}

QString SetupWizardModel::errorField() const {
    if (!controller() || !controller()->state().error)
        return {};
    const AppError &error = *controller()->state().error;
    // 401 and 403 refuse the key, also when the controller words the refusal itself.
    const bool keyRefused = error.code == UnifiErrorCode::auth || error.statusCode == 401 || error.statusCode == 403;
    return keyRefused ? QStringLiteral("apiKey") : QStringLiteral("address");
}

bool SetupWizardModel::scanning() const { return controller() && controller()->state().scanning; }

QVariantList SetupWizardModel::discovered() const {
    QVariantList list;
    if (!controller())
        return list;
    // A controller without a name or model gets empty strings, so the four keys exist in each
    // entry.
    for (const Discovered &d : controller()->state().discovered)
        list.append(QVariantMap{{QStringLiteral("address"), d.address},
                                {QStringLiteral("name"), d.name.value_or(QString())},
                                {QStringLiteral("model"), d.model.value_or(QString())},
                                {QStringLiteral("label"), d.label()}});
    return list;
}

bool SetupWizardModel::scanFoundNothing() const { return controller() && controller()->state().scanFoundNothing; }

QString SetupWizardModel::demoApiKey() const { return context() ? context()->demoApiKey() : QString(); }

void SetupWizardModel::scan() {
    AppController *c = controller();
    if (!c)
        return;
    // The controller comes in as a parameter because a coroutine keeps its parameters alive across
    // co_await. A capture would live in the lambda object, which is gone once scan() returns.
    auto run = [](QPointer<AppController> controller) -> QCoro::Task<> {
        try {
            co_await controller->scan();
        } catch (...) {
            // A failed scan already reads as one that found nothing.
        }
    };
    // The task is not awaited: it runs on after this function returns, and progress reaches the
    // screen through scanChanged.
    run(c);
}

void SetupWizardModel::cancel() {
    if (AppController *c = controller())
        c->cancelSetup();
}

// The profile name is not part of what a check tries, so its result stays valid here; the same
// holds for the controller name.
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
    // The old answer is dropped before changed() goes out, so the screen reads the new address
    // without the error and check result of the previous one.
    _clearServerError();
    _forgetCheck();
    Q_EMIT changed();
}

void SetupWizardModel::setApiKey(const QString &v) {
    if (m_apiKey == v)
        return;
    m_apiKey = v;
    _clearServerError();
    _forgetCheck();
    Q_EMIT changed();
}

void SetupWizardModel::setUsername(const QString &v) {
    if (m_username == v)
        return;
    m_username = v;
    _clearServerError();
    _forgetCheck();
    Q_EMIT changed();
}

void SetupWizardModel::setPassword(const QString &v) {
    if (m_password == v)
        return;
    m_password = v;
    _clearServerError();
    _forgetCheck();
    Q_EMIT changed();
}

void SetupWizardModel::_forgetCheck() {
    // Without a result there is nothing to signal, which spares a checkChanged on every keystroke.
    if (!m_found)
        return;
    m_found.reset();
    Q_EMIT checkChanged();
}

// The order of the tests decides: a check with both viaProxy and classicApi set reads "Proxy
// service", and the kind only matters once the classic API is in use without a proxy.
QString SetupWizardModel::kindLabel(const ControllerCheck &check) {
    if (check.viaProxy)
        return tr("Proxy service");
    if (!check.classicApi)
        return tr("Console with Integration API");
    if (check.kind == ControllerKind::selfHosted)
        return tr("Self-hosted controller");
    // Signed in with an account, a console is not asked whether it also has the Integration API:
    // the words say how it is used, not what it lacks.
    return tr("Console (administrator account)");
}

QString SetupWizardModel::foundKind() const { return m_found ? kindLabel(*m_found) : QString(); }

bool SetupWizardModel::secretReady() const {
    // Passwords are taken as typed: only an empty one is missing.
    if (m_adminAccount)
        return !m_username.trimmed().isEmpty() && !m_password.isEmpty();
    return !m_apiKey.trimmed().isEmpty();
}

void SetupWizardModel::_clearServerError() {
    // The controller's answer was about what was typed before.
    if (AppController *c = controller(); c && c->state().error && !c->state().connecting)
        c->clearError();
}

QString SetupWizardModel::effectiveHost() const {
    return m_manualEntry || m_proxyMode ? m_address.trimmed() : m_selectedAddress;
}

bool SetupWizardModel::validAddress() const { return isValidControllerAddress(effectiveHost()); }

bool SetupWizardModel::canConnect() const {
    // Covers both steps, so the profile name is tested here again although next() already asked
    // for it.
    return validAddress() && !m_controllerName.trimmed().isEmpty() && !m_profileName.trimmed().isEmpty() &&
           secretReady();
}

// On the profile step only the name is reported, since the other inputs are not on show yet. The
// tests match those of canConnect() and submitHint(); a new required input has to be added to all
// three, or the button and its explanation disagree.
QStringList SetupWizardModel::requirements() const {
    QStringList missing;
    if (m_profileName.trimmed().isEmpty())
        missing << tr("Profile name") + tr(" is required.");
    if (!m_profileStep) {
        if (m_controllerName.trimmed().isEmpty())
            missing << tr("Controller name") + tr(" is required.");
        if (!validAddress())
            missing << tr("Select a controller or enter a valid HTTP/HTTPS address.");
        if (m_adminAccount) {
            if (m_username.trimmed().isEmpty())
                missing << tr("User name") + tr(" is required.");
            if (m_password.isEmpty())
                missing << tr("Password") + tr(" is required.");
        } else if (m_apiKey.trimmed().isEmpty()) {
            missing << (m_proxyMode ? tr("Proxy token") : tr("API key")) + tr(" is required.");
        }
    }
    return missing;
}

QString SetupWizardModel::addressProblem() const {
    // A picked address was not typed, so there is no field to put a message under.
    if (!(m_manualEntry || m_proxyMode))
        return {};
    const QString typed = m_address.trimmed();
    // An empty field is only pointed out once the user tried to go on.
    if (typed.isEmpty() && !m_showRequirements)
        return {};
    switch (controllerAddressProblem(typed)) {
    case ControllerAddressProblem::none:
        return {};
    // Reached only after reveal(), because the test above returns early for an empty field until
    // then.
    case ControllerAddressProblem::empty:
        return m_proxyMode ? tr("Enter the proxy's address.") : tr("Enter the controller's address.");
    case ControllerAddressProblem::spaces:
        return tr("An address contains no spaces.");
    case ControllerAddressProblem::tooLong:
        return tr("This address is too long.");
    case ControllerAddressProblem::scheme:
        return tr("The address must start with https:// or http://, or with the host.");
    case ControllerAddressProblem::noHost:
        return tr("Enter a host name or IP address, for example 192.168.1.1.");
    case ControllerAddressProblem::userPart:
        return m_adminAccount ? tr("Leave out the user name: it goes into its own field below.")
                              : tr("Leave out the user name: the key signs in.");
    case ControllerAddressProblem::port:
        return tr("The port must be a number from 1 to 65535.");
    case ControllerAddressProblem::ipv4:
        return tr("Each number of an IP address goes up to 255.");
    // Falls to the general sentence below, as would a problem value that has no case of its own.
    case ControllerAddressProblem::invalid:
        break;
    }
    return tr("This is not a valid address.");
}

bool SetupWizardModel::plainHttp() const {
    // The validity test holds the warning back while the address is still incomplete.
    return (m_manualEntry || m_proxyMode) && isPlainHttpAddress(m_address) && validAddress();
}

// Names the gaps in one line, in the order of the form. With all filled in but the password of an
// administrator account, the result is "Still missing: Password".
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
        if (m_adminAccount) {
            if (m_username.trimmed().isEmpty())
                names << tr("User name");
            if (m_password.isEmpty())
                names << tr("Password");
        } else if (m_apiKey.trimmed().isEmpty()) {
            names << (m_proxyMode ? tr("Proxy token") : tr("API key"));
        }
    }
    return tr("Still missing: %1").arg(names.join(QStringLiteral(", ")));
}

void SetupWizardModel::reveal() {
    m_showRequirements = true;
    // Sent first, so the requirement texts are up to date when the screen reacts to
    // requirementsRevealed.
    Q_EMIT changed();
    Q_EMIT requirementsRevealed();
}

bool SetupWizardModel::next() {
    if (m_profileName.trimmed().isEmpty()) {
        reveal();
        return false;
    }
    m_profileStep = false;
    // The second step starts without complaints about fields the user has not seen yet.
    m_showRequirements = false;
    Q_EMIT changed();
    return true;
}

void SetupWizardModel::back() {
    AppController *c = controller();
    // Leaving is refused while a connection attempt or a check runs.
    if (!c || c->state().connecting)
        return;
    // An existing profile has no first step to return to, so going back there ends the setup.
    if (!m_profileStep && m_isNewProfile) {
        c->clearError();
        m_profileStep = true;
        m_showRequirements = false;
        Q_EMIT changed();
        return;
    }
    c->cancelSetup();
}

// The return value says whether the inputs were complete, not whether the connection worked; a
// failure shows up later through the controller's error.
bool SetupWizardModel::connect() {
    if (!canConnect()) {
        reveal();
        return false;
    }
    if (AppController *c = controller()) {
        if (m_adminAccount)
            // Without a key the password is the only way back in: it is kept (in the secure store,
            // with the profile), or the controller could not be connected again.
            c->finishSetup(QString(), m_controllerName, effectiveHost(), m_profileName, m_username, m_password,
                           true);
        else
            c->finishSetup(m_apiKey, m_controllerName, effectiveHost(), m_profileName);
    }
    return true;
}

// Returns true once the check has started. The answer comes later through checkChanged, and false
// means incomplete inputs, no controller or an attempt already running.
bool SetupWizardModel::testConnection() {
    if (!canConnect()) {
        reveal();
        return false;
    }
    AppController *c = controller();
    if (!c || c->state().connecting)
        return false;
    // The previous result goes before the new attempt starts, so it cannot be read as the answer
    // to the inputs now being tried.
    _forgetCheck();
    m_checking = true;
    Q_EMIT checkChanged();
    // The inputs are passed by value, so edits made during the wait do not alter what is being
    // tried.
    auto run = [](QPointer<SetupWizardModel> self, QPointer<AppController> controller, QString key, QString host,
                  std::optional<QString> username, std::optional<QString> password) -> QCoro::Task<> {
        const std::optional<ControllerCheck> found =
            co_await controller->checkSetupController(key, host, username, password);
        // The wizard may have been closed during the wait, which leaves the pointer null.
        if (!self)
            co_return;
        self->m_checking = false;
        // An empty result leaves foundKind at "" and foundSites at 0. Both fields are set before
        // the one signal, so the screen never sees a finished check without its outcome.
        self->m_found = found;
        Q_EMIT self->checkChanged();
    };
    // Exactly one way of signing in is filled: an empty key with the account, or the key with no
    // user name and password at all.
    if (m_adminAccount)
        run(this, c, QString(), effectiveHost(), m_username, m_password);
    else
        run(this, c, m_apiKey, effectiveHost(), std::nullopt, std::nullopt);
    return true;
}

void SetupWizardModel::setAdminAccount(bool admin) {
    // Account sign-in is not available in proxy mode, so switching it on there changes nothing.
    if (admin == m_adminAccount || (admin && m_proxyMode))
        return;
    m_adminAccount = admin;
    // The user name is no secret and stays, so it is still there when the user switches back.
    m_apiKey.clear();
    m_password.clear();
    _forgetCheck();
    if (AppController *c = controller(); c && c->state().error && !c->state().connecting)
        c->clearError();
    Q_EMIT changed();
}

void SetupWizardModel::setProxyMode(bool proxy) {
    if (proxy == m_proxyMode)
        return;
    m_proxyMode = proxy;
    // A proxy is never picked from the scan, so its address is typed. Going back to controller
    // mode shows the scan list with nothing picked.
    m_manualEntry = proxy;
    m_selectedAddress.clear();
    m_address.clear();
    m_apiKey.clear();
    // A proxy takes its token only.
    m_adminAccount = false;
    m_password.clear();
    _forgetCheck();
    // The error belonged to the other kind of connection.
    if (AppController *c = controller(); c && c->state().error)
        c->clearError();
    Q_EMIT changed();
}

void SetupWizardModel::toggleManualEntry() {
    m_manualEntry = !m_manualEntry;
    // The toggle changes which address effectiveHost() returns, so a result for the other one no
    // longer applies.
    _forgetCheck();
    Q_EMIT changed();
}

void SetupWizardModel::pick(const QString &address, const QString &name) {
    // Picking the same controller again keeps its check result.
    if (m_selectedAddress != address)
        _forgetCheck();
    m_selectedAddress = address;
    // Only an empty name is filled: after a first pick named "Office", picking "Lab" changes the
    // address but leaves "Office" in place, as it does a name the user typed.
    if (m_controllerName.trimmed().isEmpty())
        m_controllerName = name.isEmpty() ? controllerAddress(address) : name;
    Q_EMIT changed();
}
