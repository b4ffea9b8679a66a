#pragma once

#include "ui/common/screen_model.h"

#include <memory>

class WifiPasswordStore;

/**
 * The share code of one profile, built once when the sheet opens: the profile's shareable WiFi
 * passwords are collected first, then the code is made from the profile and them. A failed
 * collection leaves no code (`failed`): a code never goes out without the passwords it should carry.
 */
class ProfileShareModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged)
    /** "idle" (no profile), "loading", "ready" or "failed". */
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    /** The share code; empty until ready. */
    Q_PROPERTY(QString code READ code NOTIFY statusChanged)
    /** The profile's name, with " · " and the number of controllers when it has two or more. */
    Q_PROPERTY(QString label READ label NOTIFY statusChanged)

  public:
    explicit ProfileShareModel(QObject *parent = nullptr);

    QString profileId() const { return m_profileId; }
    void setProfileId(const QString &id);
    QString status() const { return m_status; }
    QString code() const { return m_code; }
    QString label() const { return m_label; }

    /** The store the passwords come from; by default the application's. */
    void setWifiStore(std::shared_ptr<WifiPasswordStore> store) { m_store = std::move(store); }

    /** Puts the code on the clipboard; false when there is none. */
    Q_INVOKABLE bool copy() const;

  Q_SIGNALS:
    void profileIdChanged();
    void statusChanged();

  protected:
    void attached() override;

  private:
    void _build();
    void _setStatus(const QString &status);

    QString m_profileId;
    QString m_status = QStringLiteral("idle");
    QString m_code;
    QString m_label;
    std::shared_ptr<WifiPasswordStore> m_store;
    bool m_started = false;
};
