#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppContext;
class AppController;
class DesktopShareSheet;
class QJSEngine;
class QQmlEngine;
class RevererOdi;

/**
 * What the shell shows around the screens: which screen and tab, whether the settings are open,
 * a connection in progress, the setup under way, the published error, a refused write, a
 * certificate warning, the visible tabs, reduced motion and the demo; and the shell's few
 * operations (navigation, the certificate decision, share links handed over from outside).
 * The screens have their own models for everything else; none of them reaches this one.
 *
 * One per engine, as the QML singleton `Shell`; `install` puts it there.
 */
class ShellModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Shell)
    QML_SINGLETON
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(QString tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(bool settingsOpen READ settingsOpen NOTIFY settingsOpenChanged)
    Q_PROPERTY(bool connecting READ connecting NOTIFY connectingChanged)
    /** Changes with every new setup, so the wizard starts fresh; 0 while none runs. */
    Q_PROPERTY(qulonglong setupIdentity READ setupIdentity NOTIFY setupChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY saveFailedChanged)
    /** { host, expected, presented } while a changed certificate waits for a decision; else empty. */
    Q_PROPERTY(QVariantMap certificateWarning READ certificateWarning NOTIFY certificateWarningChanged)
    Q_PROPERTY(QStringList visibleTabs READ visibleTabs NOTIFY tabsChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(bool demo READ demo CONSTANT)

  public:
    ShellModel(AppContext &context, RevererOdi &root, QObject *parent = nullptr);
    ~ShellModel() override;

    /** Makes `shell` the engine's `Shell` singleton. */
    static void install(QQmlEngine &engine, ShellModel *shell);
    static ShellModel *create(QQmlEngine *engine, QJSEngine *);

    QString screen() const;
    QString tab() const;
    bool settingsOpen() const;
    bool connecting() const;
    qulonglong setupIdentity() const;
    bool hasError() const;
    QString errorText() const;
    bool saveFailed() const;
    QVariantMap certificateWarning() const;
    QStringList visibleTabs() const;
    /** Read from the desktop when first asked (after the window's first frame), unless chosen. */
    bool reducedMotion() const;
    void setReducedMotion(bool on);
    bool demo() const { return m_demo; }
    void setDemo(bool on) { m_demo = on; }

    /** Reads the settings the shell depends on (the WiFi tab's visibility). */
    Q_INVOKABLE void loadSettings();
    Q_INVOKABLE void clearError();
    Q_INVOKABLE void clearSaveNotice();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void closeSettings();
    Q_INVOKABLE void selectTab(const QString &name);
    /** The tab at a 1-based position among the visible tabs; nothing unless the home is shown. */
    Q_INVOKABLE void selectTabAt(int position);
    Q_INVOKABLE void startProfileSetup();
    Q_INVOKABLE void showAddController();
    Q_INVOKABLE void trustNewCertificate();
    Q_INVOKABLE void dismissCertificateWarning();

    /** The sheet whose requests open the share page (its model reads them there, through the context); not owned. */
    void setShareSheet(DesktopShareSheet *sheet);
    /**
     * A share link from outside (the command line, the desktop's link handler, a second start):
     * kept until the screens take it to open the import's paste dialog with it. Nothing is
     * imported before the user confirms there.
     */
    void receiveShareLink(const QString &link);
    /** The share link waiting to be shown (the latest), or "" when none; clears it. */
    Q_INVOKABLE QString takeShareLink();
    bool hasShareLink() const { return !m_pendingShareLink.isEmpty(); }
    /** Calls `callback` once, on this thread, after the window has presented its next frame. */
    Q_INVOKABLE void afterFirstFrame(QQuickWindow *window, const QJSValue &callback);

    AppController &controller() const { return *m_controller; }

  Q_SIGNALS:
    void screenChanged();
    void tabChanged();
    void settingsOpenChanged();
    void connectingChanged();
    void setupChanged();
    void errorChanged();
    void saveFailedChanged();
    void certificateWarningChanged();
    void tabsChanged();
    void reducedMotionChanged();
    /** A share waits in the share sheet: the share page should open. */
    void shareRequested();
    /** A share link is waiting: see takeShareLink. */
    void shareLinkReceived();

  private:
    void _applyReducedMotion(bool on);
    /** Asks the desktop for its motion setting on a worker thread; the answer comes as a change. */
    void _readMotionSetting() const;

    AppContext &m_context;
    RevererOdi &m_root;
    AppController *m_controller;
    QPointer<DesktopShareSheet> m_shareSheet;
    mutable std::optional<bool> m_reducedMotion;
    mutable bool m_motionAsked = false;
    bool m_motionChosen = false;
    bool m_demo = false;
    QString m_pendingShareLink;
};
