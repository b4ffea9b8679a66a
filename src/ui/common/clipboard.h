#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/** The system clipboard for the screens: a fingerprint, a WiFi password. */
class Clipboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    using QObject::QObject;

    Q_INVOKABLE void copy(const QString &text);
};
