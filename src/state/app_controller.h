#pragma once

#include "models/create_voucher_request.h"
#include "models/profile_share.h"
#include "state/app_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>

class ProviderContainer;
class UnifiClient;

/** Options of a connection attempt; all absent or false by default. */
struct ConnectOptions {
    std::optional<QString> intoProfileId;
    std::optional<QString> password;
    std::optional<QString> pinnedFingerprint;
    bool rememberAdminPassword = false;
    std::optional<Profile> setupProfile;
    std::optional<QString> username;
    /** How the controller took the administrator's login before; its login path is tried first. */
    ControllerKind kind = ControllerKind::unknown;
};

/** What a check of a setup's controller found; nothing of it is stored. */
struct ControllerCheck {
    /** The kind of login the controller took; `unknown` when none was needed (an API key). */
    ControllerKind kind = ControllerKind::unknown;
    /** Sites and vouchers would go through the classic API. */
    bool classicApi = false;
    /** A proxy service answered in front of the controller. */
    bool viaProxy = false;
    qsizetype sites = 0;
};

/**
 * Owns the one AppState and publishes replacements. Operations catch their own failures and
 * publish them as AppError; none lets a failure escape to its caller.
 */
class AppController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screen READ screenName NOTIFY screenChanged)
    Q_PROPERTY(QString tab READ tabName NOTIFY tabChanged)
    Q_PROPERTY(bool settingsOpen READ settingsOpen NOTIFY settingsOpenChanged)
    Q_PROPERTY(bool connecting READ connecting NOTIFY connectingChanged)
    Q_PROPERTY(bool wifiVisible READ wifiVisible NOTIFY wifiVisibleChanged)
    Q_PROPERTY(bool menuBarModeEnabled READ menuBarModeEnabled NOTIFY menuBarModeEnabledChanged)
    Q_PROPERTY(qulonglong setupIdentity READ setupIdentity NOTIFY setupChanged)

public:
    explicit AppController(ProviderContainer &container, QObject *parent = nullptr);
    ~AppController() override;

    const AppState &state() const { return m_state; }

    /** Registers the clean-up with the container and returns the initial state. */
    AppState build();

    QCoro::Task<> loadProfiles();
    QCoro::Task<> loadSettings();
    Q_INVOKABLE void selectTab(HomeTab tab);
    void selectSite(const Site &site);
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void closeSettings();
    Q_INVOKABLE void clearError();
    /**
     * Shows a failure of work done beside the operations (printing what the tray created) the way
     * their own failures show: as `error`, which the home screen turns into an alert.
     */
    void reportFailure(const QString &message);
    Q_INVOKABLE void clearSaveNotice();

    /** Switches the tray mode; a refused write or tray failure puts the old mode back with an error. */
    QCoro::Task<> toggleMenuBarMode();

    QCoro::Task<> renameProfile(QString profileId, QString name);
    QCoro::Task<> deleteProfile(QString profileId);
    QCoro::Task<> deleteController(QString profileId, QString controllerId);
    /**
     * Undoes `deleteProfile`: the profile as it was, back at `index` of the list (stored there
     * too); it becomes the selected profile again when `select` is set and none is selected now.
     */
    QCoro::Task<> restoreProfile(Profile profile, qsizetype index, bool select);
    /**
     * Undoes `deleteController`: the controller back at `index` of the profile's list; it is the
     * active one again when `makeActive` is set and the profile names no active controller now.
     * Nothing happens when the profile is gone or holds a controller of that id again.
     */
    QCoro::Task<> restoreController(QString profileId, SavedController controller, qsizetype index, bool makeActive);

    using ConnectOptions = ::ConnectOptions;
    /** One attempt at a time; never fails towards the caller. */
    QCoro::Task<> connect(QString host, QString apiKey, QString name, std::optional<QString> id,
                          ConnectOptions options = {});
    QCoro::Task<> connectController(SavedController controller, std::optional<QString> profileId);
    QCoro::Task<> connectProfile(Profile profile);
    void disconnect();
    /** Fails (throws) only when no saved controller has the warning's host. */
    QCoro::Task<> trustNewCertificate();
    void dismissCertificateWarning();
    void showAddController();
    void startProfileSetup();
    void cancelSetup();
    /**
     * Connects the setup's controller. With an administrator's `username` and `password` the API key
     * may be empty: a controller without the Network Integration API is then used through its
     * classic API.
     */
    QCoro::Task<> finishSetup(QString apiKey, QString controllerName, QString host, QString profileName,
                              std::optional<QString> username = std::nullopt,
                              std::optional<QString> password = std::nullopt, bool rememberAdminPassword = false);
    /**
     * Tries the setup's controller as `finishSetup` would connect it (the same trimming and the
     * same rule for an empty key), without storing or switching anything: absent when the attempt
     * failed (the failure is in `error`), when no setup is open, or while connecting.
     */
    QCoro::Task<std::optional<ControllerCheck>> checkSetupController(QString apiKey, QString host,
                                                                     std::optional<QString> username = std::nullopt,
                                                                     std::optional<QString> password = std::nullopt);
    QCoro::Task<> scan();

    /** A load that finishes after a switch of site, controller or profile publishes no result. */
    QCoro::Task<> loadVouchers();
    /** Like loadVouchers, a creation whose site or connection was left meanwhile publishes no result. */
    QCoro::Task<> createVoucher(CreateVoucherRequest request);
    void clearCreated();
    QCoro::Task<> revokeVoucher(Voucher voucher);
    QCoro::Task<> revokeVouchers(QList<Voucher> vouchers);
    /** Reloads the hidden set and the merged networks of the selected site; stale loads publish nothing. */
    QCoro::Task<> loadWifiNetworks();
    /** Stores the choice for the active controller; a refusal shows through `error`. */
    QCoro::Task<> setWifiNetworkHidden(QString ssid, bool hidden);
    /** Stores (non-empty) or clears the password override, then reloads. */
    QCoro::Task<> setWifiPassword(QString ssid, std::optional<QString> password);
    /** Stores a network under the trimmed SSID (a blank one is ignored), then reloads. */
    QCoro::Task<> addManualWifi(QString ssid, std::optional<QString> password);
    QCoro::Task<> removeManualWifi(QString ssid);
    /** Stores the WiFi switch, then applies it; a refusal shows through `error`. */
    QCoro::Task<> setWifiVisible(bool visible);
    /** Adds the share as a new profile with its passwords as manual networks, then connects to it. */
    QCoro::Task<> importSharedProfile(ProfileShare share);

    /** Vouchers with a creation time newest first, then those without in their order. */
    static VoucherList sortedByNewest(VoucherList vouchers);
    /** The vouchers most likely made by the request, newest first, at most its count. */
    static QList<Voucher> matchCreated(const VoucherList &vouchers, const CreateVoucherRequest &request);

    /** The client of the current connection (tests and the reachability of the active controller). */
    std::shared_ptr<UnifiClient> client() const { return m_client; }

    // Shared helpers of the operations.
    static QList<Profile> _withProfile(const QList<Profile> &profiles, const Profile &profile);
    static std::optional<Profile> _profileOf(const QList<Profile> &profiles, const QString &controllerId);
    /** Runs a store write; a refusal raises saveFailed and the caller goes on as if it had succeeded. */
    using StoreWrite = std::function<QCoro::Task<>()>;
    QCoro::Task<> _persist(StoreWrite write);
    /** Stores one profile with the profile store's upsert through _persist. */
    QCoro::Task<> _persistProfile(Profile profile);
    static AppError _msg(std::exception_ptr failure);
    void _applyWifiVisible(bool visible);
    /** The switch set in `next`; off, it leaves the WiFi tab and drops what it shows. */
    static void _withWifiVisible(AppState &next, bool visible);
    /** The active controller's id, or "" without one: the scope of every WiFi store call. */
    QString _wifiScope() const;
    /**
     * Controller networks in order, then manual ones whose name (any case) is new; the first of a
     * name wins. Overrides, matched case-insensitively, replace the password of both kinds.
     */
    static QList<WifiNetwork> _mergeWifi(const QList<WifiNetwork> &controllerNetworks,
                                         const QList<WifiNetwork> &manualNetworks,
                                         const QList<QPair<QString, QString>> &overrides);

    // QML-facing reads.
    QString screenName() const { return nameOf(m_state.screen); }
    QString tabName() const { return nameOf(m_state.tab); }
    bool settingsOpen() const { return m_state.settingsOpen; }
    bool connecting() const { return m_state.connecting; }
    bool wifiVisible() const { return m_state.wifiVisible; }
    bool menuBarModeEnabled() const { return m_state.menuBarModeEnabled; }
    qulonglong setupIdentity() const { return m_state.setup ? m_state.setup->identity : 0; }
    Q_INVOKABLE void selectTabByName(const QString &name);

Q_SIGNALS:
    /** Emitted after every publish, with the new state. */
    void stateChanged(const AppState &state);
    void screenChanged();
    void setupChanged();
    void tabChanged();
    void hostChanged();
    void scanningChanged();
    void discoveredChanged();
    void scanFoundNothingChanged();
    void connectingChanged();
    void sitesChanged();
    void selectedSiteChanged();
    void creatingChanged();
    void createdChanged();
    void allVouchersChanged();
    void loadingVouchersChanged();
    void wifiNetworksChanged();
    void hiddenWifiSsidsChanged();
    void loadingWifiChanged();
    void wifiErrorChanged();
    void profilesChanged();
    void selectedProfileIdChanged();
    void proxyInfoChanged();
    void classicApiChanged();
    void certificateWarningChanged();
    void wifiVisibleChanged();
    void menuBarModeEnabledChanged();
    void settingsOpenChanged();
    void saveFailedChanged();
    void errorChanged();

protected:
    /** How a run of an operation shows that it is going on and where its failure goes (see _run). */
    struct OperationRun {
        /** Raised, with `error` cleared, while the run goes on; none for an operation without one. */
        bool AppState::*busy = nullptr;
        /** Counts the runs started: after a stale result only the newest run takes `busy` down. */
        int *runs = nullptr;
        std::optional<AppError> AppState::*error = &AppState::error;
        /** Whether a result still belongs to what is shown; a stale one publishes nothing. Empty: always. */
        std::function<bool()> current;
        /** Further changes to the state that raises `busy`. */
        std::function<void(AppState &)> starting;
        /** Puts a failure into the state instead of `error`. */
        std::function<void(AppState &, std::exception_ptr)> failed;
    };
    enum class RunEnd { skipped, gone, stale, failed, done };
    /**
     * Runs `work` (a task) and publishes how it ended in one step: `busy` down, then the failure
     * into `error` (through _msg) or the result through `apply(next, result)`; an `apply` that
     * returns false publishes nothing. Nothing is published once the controller is gone or the
     * result is stale. Defined in state/app_controller_run.h.
     */
    template <class Work, class Apply> QCoro::Task<RunEnd> _run(OperationRun run, Work work, Apply apply);
    /**
     * _run on the current client and selected site, which `work` gets (skipped without them); a
     * result for a site or connection left meanwhile is stale unless `run.current` says otherwise.
     */
    template <class Work, class Apply> QCoro::Task<RunEnd> _onSite(OperationRun run, Work work, Apply apply);

    /** Replaces the state in one step and tells every watcher of a changed field. */
    void publish(const AppState &next);
    /** Closes and forgets the client of the current connection. */
    void closeClient();
    void _startSetup(std::optional<Profile> profile);
    /** Tells the review prompt, without waiting, how many vouchers a creation made. */
    void onVouchersCreated(int count);
    /** Finds controllers on the local network; fails when the scan fails. */
    QCoro::Task<QList<Discovered>> discover();

    ProviderContainer &m_container;
    AppState m_state;
    /** The client of the current connection; absent when disconnected. */
    std::shared_ptr<UnifiClient> m_client;
    /** Counts changes of the hidden-network set, so a slow load does not overwrite a newer one. */
    int m_hiddenChanges = 0;
    /** Counts voucher loads and creations started: only the latest one of each clears its busy flag. */
    int m_voucherLoads = 0;
    int m_creations = 0;
    /** Whether a result taken with this client for this site still belongs to what is shown. */
    bool _sameSource(const std::shared_ptr<UnifiClient> &client, const Site &site) const;
};
