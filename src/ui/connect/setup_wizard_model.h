#pragma once

#include "state/app_controller.h"
#include "ui/common/screen_model.h"

#include <QStringList>
#include <QVariantList>

/**
 * The add-controller wizard: which step shows, what is missing, what the mode switch and the
 * manual-entry toggle change, and why the submit button is not ready yet. The screen pushes its
 * text inputs in and lays the rest out; `reset` happens when the model attaches (the setup is read
 * once, when the wizard opens).
 */
class SetupWizardModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isNewProfile READ isNewProfile NOTIFY changed)
    Q_PROPERTY(bool profileStep READ profileStep NOTIFY changed)
    Q_PROPERTY(bool showRequirements READ showRequirements NOTIFY changed)
    Q_PROPERTY(bool manualEntry READ manualEntry NOTIFY changed)
    Q_PROPERTY(bool proxyMode READ proxyMode NOTIFY changed)
    Q_PROPERTY(QString selectedAddress READ selectedAddress NOTIFY changed)
    Q_PROPERTY(QString profileName READ profileName WRITE setProfileName NOTIFY changed)
    Q_PROPERTY(QString controllerName READ controllerName WRITE setControllerName NOTIFY changed)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY changed)
    /**
     * How the controller is signed in to (controller mode only): false with the API key, true with
     * an administrator's user name and password, for a controller without the Integration API.
     */
    Q_PROPERTY(bool adminAccount READ adminAccount NOTIFY changed)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    /** Whether a check of the connection runs (it holds the state's `connecting`). */
    Q_PROPERTY(bool checking READ checking NOTIFY checkChanged)
    /** What the last check found, in words ("Self-hosted controller"); "" before a check or after an edit. */
    Q_PROPERTY(QString foundKind READ foundKind NOTIFY checkChanged)
    /** The number of sites the last check found; 0 before a check. */
    Q_PROPERTY(int foundSites READ foundSites NOTIFY checkChanged)
    Q_PROPERTY(QString effectiveHost READ effectiveHost NOTIFY changed)
    Q_PROPERTY(bool validAddress READ validAddress NOTIFY changed)
    /** Under the typed address: what is wrong with it, or "" (an empty field only once revealed). */
    Q_PROPERTY(QString addressProblem READ addressProblem NOTIFY changed)
    /** The typed address is a valid plain-HTTP one: the screen says the key travels unencrypted. */
    Q_PROPERTY(bool plainHttp READ plainHttp NOTIFY changed)
    Q_PROPERTY(bool canConnect READ canConnect NOTIFY changed)
    /** Whether the step's submit button is ready (otherwise it is drawn dimmed and explains). */
    Q_PROPERTY(bool submitReady READ submitReady NOTIFY changed)
    /** The missing inputs, one text each, in the order of the form. */
    Q_PROPERTY(QStringList requirements READ requirements NOTIFY changed)
    /** Under a submit button that is not ready: what it still needs; empty when ready. */
    Q_PROPERTY(QString submitHint READ submitHint NOTIFY changed)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanChanged)
    /** The controllers the scan found: { address, name, model, label } each. */
    Q_PROPERTY(QVariantList discovered READ discovered NOTIFY scanChanged)
    Q_PROPERTY(bool scanFoundNothing READ scanFoundNothing NOTIFY scanChanged)
    /** The simulated controller's API key in the demo, shown where the wizard asks for a key; else empty. */
    Q_PROPERTY(QString demoApiKey READ demoApiKey CONSTANT)
    /**
     * The input that the failed connection attempt concerns, for the focus: "apiKey" when the key
     * (or token) was refused, "address" for any other failure, empty without a failure.
     */
    Q_PROPERTY(QString errorField READ errorField NOTIFY errorFieldChanged)

  public:
    explicit SetupWizardModel(QObject *parent = nullptr);

    bool isNewProfile() const { return m_isNewProfile; }
    bool profileStep() const { return m_profileStep; }
    bool showRequirements() const { return m_showRequirements; }
    bool manualEntry() const { return m_manualEntry; }
    bool proxyMode() const { return m_proxyMode; }
    QString selectedAddress() const { return m_selectedAddress; }
    QString profileName() const { return m_profileName; }
    QString controllerName() const { return m_controllerName; }
    QString address() const { return m_address; }
    QString apiKey() const { return m_apiKey; }
    bool adminAccount() const { return m_adminAccount; }
    QString username() const { return m_username; }
    QString password() const { return m_password; }
    void setUsername(const QString &v);
    void setPassword(const QString &v);
    bool checking() const { return m_checking; }
    QString foundKind() const;
    int foundSites() const { return m_found ? int(m_found->sites) : 0; }
    /** The words for what a check found. */
    static QString kindLabel(const ControllerCheck &check);
    QString errorField() const;
    void setProfileName(const QString &v);
    void setControllerName(const QString &v);
    void setAddress(const QString &v);
    void setApiKey(const QString &v);

    QString effectiveHost() const;
    bool validAddress() const;
    QString addressProblem() const;
    bool plainHttp() const;
    bool canConnect() const;
    bool submitReady() const { return m_profileStep ? !m_profileName.trimmed().isEmpty() : canConnect(); }
    QStringList requirements() const;
    QString submitHint() const;
    bool scanning() const;
    QVariantList discovered() const;
    bool scanFoundNothing() const;
    QString demoApiKey() const;

    /** Leaves step 1 when the profile has a name; otherwise shows what is missing. */
    Q_INVOKABLE bool next();
    /** Step 2 of a new profile goes back to step 1 (clearing the error); otherwise leaves. */
    Q_INVOKABLE void back();
    /** Connects when everything is there; otherwise shows what is missing. */
    Q_INVOKABLE bool connect();
    /**
     * Chooses the connection type. A change empties the address and the key, drops the pick and
     * clears the error of the other mode, so no old banner stays.
     */
    Q_INVOKABLE void setProxyMode(bool proxy);
    /**
     * Chooses how the controller is signed in to (ignored in proxy mode, where the token does). A
     * change empties the key and the password, so a secret of the other way is never sent, and
     * clears the error that the other way got.
     */
    Q_INVOKABLE void setAdminAccount(bool admin);
    /**
     * Tries the connection as it is filled in, without storing it, and tells what kind of
     * controller answered; when something is missing it shows what instead. A failure shows in
     * the error box like that of a connection.
     */
    Q_INVOKABLE bool testConnection();
    /** Between the scan list and the typed address; the picked controller stays picked. */
    Q_INVOKABLE void toggleManualEntry();
    /** Picks a discovered controller; an empty controller name takes its name (or address). */
    Q_INVOKABLE void pick(const QString &address, const QString &name);
    /** Looks for controllers on the local network; a failed scan reads as one that found nothing. */
    Q_INVOKABLE void scan();
    /** Leaves the wizard without saving anything. */
    Q_INVOKABLE void cancel();

  Q_SIGNALS:
    void changed();
    void scanChanged();
    void checkChanged();
    void errorFieldChanged();
    /** The requirements were revealed: the screen scrolls to its top. */
    void requirementsRevealed();

  protected:
    void attached() override;

  private:
    void reveal();
    void _clearServerError();
    /** An edit of what the check tried: its result no longer speaks for the inputs. */
    void _forgetCheck();
    bool secretReady() const;
    bool m_isNewProfile = true;
    bool m_profileStep = true;
    bool m_showRequirements = false;
    bool m_manualEntry = false;
    bool m_proxyMode = false;
    QString m_selectedAddress;
    QString m_profileName;
    QString m_controllerName;
    QString m_address;
    QString m_apiKey;
    bool m_adminAccount = false;
    QString m_username;
    QString m_password;
    bool m_checking = false;
    std::optional<ControllerCheck> m_found;
};
