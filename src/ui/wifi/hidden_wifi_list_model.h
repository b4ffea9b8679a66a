#pragma once

#include "ui/common/screen_list_model.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppController;

/**
 * The hidden networks of the current controller, sorted by UTF-16 code units, for the sheet
 * that shows them again. Follows the state: a restored network leaves the list at once.
 */
class HiddenWifiListModel : public ScreenListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

  public:
    enum Role { SsidRole = Qt::UserRole + 1 };

    explicit HiddenWifiListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QStringList ssids() const { return m_ssids; }
    /** Shows the network again. */
    Q_INVOKABLE void restore(const QString &ssid);

  Q_SIGNALS:
    void countChanged();

  protected:
    void attached() override;

  private:
    void sync();

    QStringList m_ssids;
};
