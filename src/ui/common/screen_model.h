#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class AppContext;
class AppController;

/**
 * The base of a screen's model: a small object that a screen creates in QML, that holds the
 * screen's state and rules, reads the application state and calls the controller's operations.
 *
 * Created by QML, it finds the application's controller and app through its engine once the
 * component is complete; a test (or C++ code) hands them over with `attach` instead, so the
 * rules can be tested without QML. `attached()` runs once either way.
 */
class ScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

  public:
    explicit ScreenModel(QObject *parent = nullptr);

    /** Works on this controller; `context` (the services) may be null where no window exists (tests). */
    void attach(AppController *controller, AppContext *app = nullptr);
    AppController *controller() const;
    AppContext *context() const;

    void classBegin() override {}
    void componentComplete() override;

  protected:
    /** The controller is known: connect to its signals and read the first state. */
    virtual void attached() {}
    /** The screens' language, once attached with a context and after every change. */
    virtual void languageFromApp(const QString &language) { Q_UNUSED(language) }

  private:
    QPointer<AppController> m_controller;
    QPointer<AppContext> m_context;
    bool m_attached = false;
};
