#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

/**
 * The state of a WiFi password input: revealed or obscured, a paste from the clipboard that
 * is running, and the notice about the last paste. The text itself stays with the input; a
 * paste hands it over through `pasted`.
 */
class WifiPasswordFieldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool revealed READ revealed WRITE setRevealed NOTIFY revealedChanged)
    Q_PROPERTY(bool pasting READ pasting NOTIFY pastingChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

  public:
    /** The clipboard's text (absent when it holds none); throws when it cannot be read. */
    using ClipboardReader = std::function<QCoro::Task<std::optional<QString>>()>;

    explicit WifiPasswordFieldModel(QObject *parent = nullptr);

    bool revealed() const { return m_revealed; }
    void setRevealed(bool revealed);
    bool pasting() const { return m_pasting; }
    QString notice() const { return m_notice; }

    /** Replaces how the clipboard is read (tests); the default reads the system clipboard. */
    static void setClipboardReader(ClipboardReader reader);
    static ClipboardReader systemClipboard();

    Q_INVOKABLE void toggleRevealed() { setRevealed(!m_revealed); }
    /** Reads the clipboard; a text replaces the input's (through `pasted`). Ignored while one runs. */
    Q_INVOKABLE void paste();
    /** The user typed: the paste notice goes. */
    Q_INVOKABLE void edited();

  Q_SIGNALS:
    void revealedChanged();
    void pastingChanged();
    void noticeChanged();
    /** The input should hold `text` with the cursor at its end. */
    void pasted(const QString &text);

  private:
    void setPasting(bool pasting);
    void setNotice(const QString &notice);

    bool m_revealed = false;
    bool m_pasting = false;
    QString m_notice;
};
