#pragma once

#include "models/wifi_network.h"

#include "ui/common/screen_list_model.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppController;
struct AppState;

/**
 * The rows of the WiFi tab: the state's visible networks with what a row shows (masked
 * password, chips, which buttons), the tab's list state (progress, empty, error, hidden
 * networks) and the tab's operations. Rows are updated in place, so a row keeps its revealed
 * flag across reloads; networks that come or go are inserted or removed.
 */
class WifiNetworkListModel : public ScreenListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    /** The first load: nothing listed yet while loading. */
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY stateChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    /** The failure of the last controller read in `language`; empty without one. */
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasHidden READ hasHidden NOTIFY stateChanged)
    /** "en" or "de": the language of the error message. */
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

  public:
    enum Role {
        NetworkIdRole = Qt::UserRole + 1,
        NameRole,
        PasswordRole,
        HasPasswordRole,
        MaskedPasswordRole,
        GuestRole,
        ManualRole,
        ShowQrRole,
        ShowRemoveRole,
    };

    explicit WifiNetworkListModel(QObject *parent = nullptr);


    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool loading() const;
    bool showProgress() const;
    bool showEmpty() const;
    bool hasError() const;
    QString errorMessage() const;
    bool hasHidden() const;
    QString language() const { return m_language; }
    void setLanguage(const QString &language);

    /** A run of "•" as long as the password, but at least 6 and at most 16. */
    static QString maskedPassword(const QString &password);
    /** A network as the join sheet takes it: id, name, password ("" for none), hasPassword, guest, manual. */
    static QVariantMap toMap(const WifiNetwork &network);
    const QList<WifiNetwork> &networks() const { return m_rows; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void hide(const QString &name);
    Q_INVOKABLE void remove(const QString &name);
    /** The password screen's result: an empty text clears the stored password; not trimmed. */
    Q_INVOKABLE void savePassword(const QString &name, const QString &text);
    /**
     * Stores a network by hand. When it is stored, the SSID and the password are not empty and
     * a listed network has exactly that name, emits `joinSheetRequested` for it.
     */
    Q_INVOKABLE void addNetwork(const QString &ssid, const QString &password);
    /** The row's network as a map for the join sheet; empty when it is no longer listed. */
    Q_INVOKABLE QVariantMap network(int row) const;

  Q_SIGNALS:
    void countChanged();
    void stateChanged();
    void languageChanged();
    void joinSheetRequested(const QVariantMap &network);

  protected:
    void attached() override;
    void languageFromApp(const QString &language) override { setLanguage(language); }

  private:
    void sync();

    QList<WifiNetwork> m_rows;
    QString m_language = QStringLiteral("en");
};
