#pragma once

#include "state/reachability.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class AppController;

/**
 * The reachability of one saved controller, for its dot on screen. The screen names the
 * controller by id; its address, API key and trusted fingerprint are looked up in the state (so
 * the key never passes through the screens), and a changed key or address watches the new target.
 */
class ControllerReachability : public ReachabilityWatch, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString controllerId READ controllerId WRITE setControllerId NOTIFY controllerIdChanged)
    /** "checking", "reachable" or "unreachable". */
    Q_PROPERTY(QString statusName READ statusName NOTIFY statusChanged)

  public:
    explicit ControllerReachability(QObject *parent = nullptr);

    QString controllerId() const { return m_controllerId; }
    void setControllerId(const QString &id);
    QString statusName() const;

    void classBegin() override {}
    void componentComplete() override;

  Q_SIGNALS:
    void controllerIdChanged();

  private:
    void _follow();

    QString m_controllerId;
    QPointer<AppController> m_controller;
    bool m_complete = false;
};
