/*
 * Looks up texts in English or German, whatever translator the application has installed. The
 * source texts are English, so only a German table carries a QTranslator, shared by all German
 * tables through sharedTranslator(). translate() asks it first and falls back to the source text.
 */
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QTranslator>

namespace {

std::shared_ptr<QTranslator> sharedTranslator(const QString &code) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<QTranslator>> cache;
    // Held during loading too, so two threads asking first at the same time do not both load the
    // file.
    QMutexLocker lock(&mutex);
    if (auto it = cache.constFind(code); it != cache.constEnd())
        return *it;
    auto translator = std::shared_ptr<QTranslator>(AppLocalizations::translatorFor(code).release());
    cache.insert(code, translator);
    return translator;
}

} // namespace

AppLocalizations::AppLocalizations(const QString &languageCode)
    : m_code(languageCode == QLatin1String("de") ? QStringLiteral("de") : QStringLiteral("en")) {
    if (isGerman())
        m_translator = sharedTranslator(m_code);
}

AppLocalizations::~AppLocalizations() = default;
// A copy shares the translator and loads nothing.
AppLocalizations::AppLocalizations(const AppLocalizations &other) = default;
AppLocalizations &AppLocalizations::operator=(const AppLocalizations &other) = default;

QLocale AppLocalizations::locale() const {
    return isGerman() ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString AppLocalizations::translate(const char *context, const char *sourceText) const {
    if (m_translator) {
        const QString t = m_translator->translate(context, sourceText);
        // QTranslator reports a missing entry as an empty string.
        if (!t.isEmpty())
            return t;
    }
    return QString::fromUtf8(sourceText);
}

QString AppLocalizations::trayTooltip() const { return translate("Tray", "Quorvel"); }
QString AppLocalizations::trayShowHide() const { return translate("Tray", "Show/Hide window"); }
QString AppLocalizations::trayQuit() const { return translate("Tray", "Quit"); }
QString AppLocalizations::trayQuickCreate() const { return translate("Tray", "Quick create"); }

QString AppLocalizations::resolveLanguage(const QStringList &preferredLocales) {
    for (const QString &name : preferredLocales) {
        // Only the language part counts: "de-AT" and "de_CH" both give "de", while "fr-FR" moves
        // on to the next name.
        const QString lang = name.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower();
        if (lang == QLatin1String("en") || lang == QLatin1String("de"))
            return lang;
    }
    return QStringLiteral("en");
}

QString AppLocalizations::systemLanguage() { return resolveLanguage(QLocale::system().uiLanguages()); }

std::unique_ptr<QTranslator> AppLocalizations::translatorFor(const QString &languageCode) {
    if (languageCode != QLatin1String("de"))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // After a failed load the translator is returned all the same; it is empty, so translate()
    // finds nothing in it and gives the English text.
    if (!translator->load(QStringLiteral(":/i18n/quorvel_de.qm")))
        qWarning("German translation missing from the resources");
    return translator;
}
