#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppController;

/**
 * The hidden networks of the current controller, sorted by UTF-16 code units, for the sheet
 * that shows them again. Follows the state: a restored network leaves the list at once.
 */
class HiddenWifiListModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

  public:
    enum Role { SsidRole = Qt::UserRole + 1 };

    explicit HiddenWifiListModel(QObject *parent = nullptr);
    void attach(AppController *controller);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

    QStringList ssids() const { return m_ssids; }
    /** Shows the network again. */
    Q_INVOKABLE void restore(const QString &ssid);

  Q_SIGNALS:
    void countChanged();

  private:
    void sync();

    QPointer<AppController> m_controller;
    QStringList m_ssids;
};
