#pragma once

#include "ui/common/screen_model.h"

/**
 * What a screen reader hears when a connection attempt has finished: "Connected to …" with the
 * active controller's name (its host when it has no name, the state's host without a saved
 * controller). A failed attempt says nothing here: its error is shown, and announced, by the shell.
 */
class ConnectionNoticeModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /** The latest announcement; empty until a connection was made. */
    Q_PROPERTY(QString message READ message NOTIFY connected)

  public:
    explicit ConnectionNoticeModel(QObject *parent = nullptr);

    QString message() const { return m_message; }

  Q_SIGNALS:
    /** A connection attempt ended connected, on the home screen; `message` says to what. */
    void connected(const QString &message);

  protected:
    void attached() override;
    void languageFromApp(const QString &language) override { m_language = language; }

  private:
    void connectingChanged();

    QString m_message;
    QString m_language = QStringLiteral("en");
    bool m_wasConnecting = false;
};
