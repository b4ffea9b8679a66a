#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

/**
 * The text table of one language. English is the source language; German comes from
 * the compiled translation. Use it where a text must be in a given language rather than
 * the application's current one (share texts, documents, the tray):
 *
 *     l10n.translate("Output", "Valid for")
 *
 * lupdate picks up `translate("Context", "Text")` calls, so every such text lands in the
 * translation file with its context.
 */
class AppLocalizations {
public:
    /** "en" or "de"; any other code gives the English table. */
    explicit AppLocalizations(const QString &languageCode = QStringLiteral("en"));
    ~AppLocalizations();
    AppLocalizations(const AppLocalizations &other);
    AppLocalizations &operator=(const AppLocalizations &other);

    static AppLocalizations en() { return AppLocalizations(QStringLiteral("en")); }
    static AppLocalizations de() { return AppLocalizations(QStringLiteral("de")); }

    QString languageCode() const { return m_code; }
    bool isGerman() const { return m_code == QLatin1String("de"); }
    QLocale locale() const;

    /** The text in this table's language; the source text when no translation exists. */
    QString translate(const char *context, const char *sourceText) const;

    // Named entries read without a screen (the tray).
    QString trayTooltip() const;
    QString trayShowHide() const;
    QString trayQuit() const;
    QString trayQuickCreate() const;

    static QStringList supportedLanguages() { return {QStringLiteral("en"), QStringLiteral("de")}; }

    /**
     * The language for a list of preferred locales (BCP 47 names such as "fr-FR"): the
     * first whose language is English or German, else English.
     */
    static QString resolveLanguage(const QStringList &preferredLocales);
    /** resolveLanguage over the system's preferred UI languages. */
    static QString systemLanguage();
    /** The table for the system's preferred locales. */
    static AppLocalizations systemL10n() { return AppLocalizations(systemLanguage()); }

    /** The translator of a language, for installing into the application ("en" gives none). */
    static std::unique_ptr<QTranslator> translatorFor(const QString &languageCode);

private:
    QString m_code;
    std::shared_ptr<QTranslator> m_translator;
};
