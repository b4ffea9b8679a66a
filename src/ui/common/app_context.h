#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AppController;
class DesktopShareSheet;
class ProviderContainer;
class QQmlEngine;
class ReachabilityFamily;

/**
 * What every screen model works with: the application's controller, the services it reads from
 * the provider container, the reachability of the saved controllers, whether this is the demo,
 * and the language the screens show. One per engine; a screen model finds it once, when its
 * component is complete (see ScreenModel), and tests hand it over with `attach` instead. The
 * shell is not part of it: no screen model reaches the shell's state.
 */
class AppContext : public QObject {
    Q_OBJECT

  public:
    explicit AppContext(ProviderContainer &container, QObject *parent = nullptr);

    /** The context of the engine that created `object`; null outside QML or before `install`. */
    static AppContext *of(const QObject *object);
    /** The context installed on `engine`, or null. */
    static AppContext *of(QQmlEngine &engine);
    /** Makes `context` the one that the engine's screen models find. */
    static void install(QQmlEngine &engine, AppContext *context);

    AppController &controller() const { return *m_controller; }
    ProviderContainer &container() const { return m_container; }
    ReachabilityFamily *reachability() const;
    /** The in-app share sheet whose requests the share page shows; null where shares go elsewhere. */
    DesktopShareSheet *shareSheet() const;
    void setShareSheet(DesktopShareSheet *sheet);
    bool demo() const { return m_demo; }
    void setDemo(bool on) { m_demo = on; }
    /** The simulated controller's API key in the demo; else empty. */
    QString demoApiKey() const { return m_demoApiKey; }
    void setDemoApiKey(const QString &key) { m_demoApiKey = key; }

    /** "en" or "de": the language the screens show; the appearance root sets it. */
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    /**
     * Calls `apply` with the language now and after every change, while `receiver` lives: the one
     * way a model learns the language.
     */
    void followLanguage(QObject *receiver, std::function<void(const QString &)> apply);

  Q_SIGNALS:
    void languageChanged();

  private:
    ProviderContainer &m_container;
    AppController *m_controller;
    QPointer<DesktopShareSheet> m_shareSheet;
    bool m_demo = false;
    QString m_demoApiKey;
    QString m_language = QStringLiteral("en");
};
