#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;
class QTranslator;

/**
 * The root of the application: fixes the language (the chosen one, else the system's
 * preferred locales resolved against English and German) and follows the system's light or
 * dark setting. Switching the language retranslates every screen at once.
 */
class RevererOdi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Root)
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY darkModeChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY darkModeChanged)
    Q_PROPERTY(QColor destructiveColor READ destructiveColor CONSTANT)

public:
    explicit RevererOdi(QQmlEngine *engine, QObject *parent = nullptr);
    ~RevererOdi() override;

    /** The root of `engine` (made with it), as the QML singleton `Root`. */
    static RevererOdi *create(QQmlEngine *engine, QJSEngine *);

    QString title() const { return QStringLiteral("Quorvel for UniFi"); }
    QString language() const { return m_language; }
    bool darkMode() const { return m_darkMode; }
    QColor accentColor() const { return m_darkMode ? QColor(0x3B82F6) : QColor(0x2563EB); }
    QColor destructiveColor() const { return QColor(0xEF4444); }

    /** The language the user chose ("en" or "de"), or none to follow the system. */
    void setChosenLanguage(std::optional<QString> code);
    /** The preferred locales the platform reported last. */
    void setPreferredLocales(const QStringList &locales);

    /** The language for a choice and a list of preferred locales. */
    static QString resolve(const std::optional<QString> &chosen, const QStringList &preferredLocales);

Q_SIGNALS:
    void languageChanged();
    void darkModeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void updateDarkMode();

    QQmlEngine *m_engine;
    std::optional<QString> m_chosen;
    QStringList m_preferred;
    QString m_language;
    bool m_darkMode = false;
    std::unique_ptr<QTranslator> m_translator;
};
