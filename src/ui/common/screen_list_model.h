#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>

class AppContext;
class AppController;

/**
 * The base of a screen's list model: as ScreenModel, but a list model for a view. Created by
 * QML, it finds the application's controller and context through its engine once the component
 * is complete; a test hands them over with `attach` instead. `attached()` runs once either way,
 * and `languageFromApp` with the screens' language then and after every change.
 */
class ScreenListModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

  public:
    using QAbstractListModel::QAbstractListModel;

    /** Works on this controller; `context` (the services) may be null where no window exists (tests). */
    void attach(AppController *controller, AppContext *context = nullptr);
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
