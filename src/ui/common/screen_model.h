#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class AppBridge;
class AppController;

/**
 * The base of a screen's model: a small object that a screen creates in QML, that holds the
 * screen's state and rules, reads the application state and calls the controller's operations.
 *
 * Created by QML, it finds the application's controller and bridge through its engine once the
 * component is complete; a test (or C++ code) hands them over with `attach` instead, so the
 * rules can be tested without QML. `attached()` runs once either way.
 */
class ScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

  public:
    explicit ScreenModel(QObject *parent = nullptr);

    /** Works on this controller; `bridge` may be null where no window exists (tests). */
    void attach(AppController *controller, AppBridge *bridge = nullptr);
    AppController *controller() const;
    AppBridge *bridge() const;

    void classBegin() override {}
    void componentComplete() override;

  protected:
    /** The controller is known: connect to its signals and read the first state. */
    virtual void attached() {}

  private:
    QPointer<AppController> m_controller;
    QPointer<AppBridge> m_bridge;
    bool m_attached = false;
};
