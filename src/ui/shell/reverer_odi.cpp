/*
 * Keeps the application's language and dark flag in step with the user's choice and the system.
 * The chosen code and the preferred locales both feed apply(), which resolves them and, on a real
 * change, swaps translator, default locale and engine language before announcing it. System
 * changes arrive through an event filter on the application object. The engine carries a pointer
 * to this object in a dynamic property, from which create() hands QML the same instance.
 */
#include "ui/shell/reverer_odi.h"

#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QQmlEngine>
#include <QTranslator>

namespace {
constexpr const char *kEngineProperty = "quorvelRoot";
} // namespace

RevererOdi::RevererOdi(QQmlEngine *engine, QObject *parent)
    : QObject(parent), m_engine(engine), m_preferred(QLocale::system().uiLanguages()) {
    qApp->installEventFilter(this);
    updateDarkMode();
    apply();
    if (engine)
        engine->setProperty(kEngineProperty, QVariant::fromValue(this));
}

RevererOdi *RevererOdi::create(QQmlEngine *engine, QJSEngine *) {
    auto *root = engine ? engine->property(kEngineProperty).value<RevererOdi *>() : nullptr;
    // Without this the engine would take ownership of the returned singleton and delete an object
    // that C++ code made.
    if (root)
        QJSEngine::setObjectOwnership(root, QJSEngine::CppOwnership);
    return root;
}

RevererOdi::~RevererOdi() {
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString RevererOdi::resolve(const std::optional<QString> &chosen, const QStringList &preferredLocales) {
    // A chosen code outside the supported languages is treated like no choice: the preferred
    // locales decide.
    if (chosen && AppLocalizations::supportedLanguages().contains(*chosen))
        return *chosen;
    return AppLocalizations::resolveLanguage(preferredLocales);
}

void RevererOdi::setChosenLanguage(std::optional<QString> code) {
    m_chosen = std::move(code);
    apply();
}

void RevererOdi::setPreferredLocales(const QStringList &locales) {
    m_preferred = locales;
    apply();
}

void RevererOdi::apply() {
    const QString language = resolve(m_chosen, m_preferred);
    if (language == m_language)
        return;
    m_language = language;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    // The translator has to be in place before retranslate() below, which evaluates the translated
    // bindings again and would otherwise fetch the old texts.
    m_translator = AppLocalizations::translatorFor(language);
    if (m_translator)
        QCoreApplication::installTranslator(m_translator.get());
    QLocale::setDefault(AppLocalizations(language).locale());
    if (m_engine) {
        m_engine->setUiLanguage(language);
        m_engine->retranslate();
    }
    Q_EMIT languageChanged();
}

void RevererOdi::updateDarkMode() {
    const QPalette palette = QGuiApplication::palette();
    // Dark means a background darker than its text: lightness 30 under 220 is dark, 240 under 20
    // is light, and equal values count as light.
    const bool dark = palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
    if (dark != m_darkMode) {
        m_darkMode = dark;
        Q_EMIT darkModeChanged();
    }
}

bool RevererOdi::eventFilter(QObject *watched, QEvent *event) {
    if (watched == qApp) {
        if (event->type() == QEvent::LocaleChange)
            setPreferredLocales(QLocale::system().uiLanguages());
        else if (event->type() == QEvent::ApplicationPaletteChange)
            updateDarkMode();
    }
    return QObject::eventFilter(watched, event);
}
