/*
 * Loads the stored language once and changes it on request, announcing both through the changed
 * signal. A selection first waits for the load to finish, because a stored value arriving late
 * would otherwise overwrite the new choice.
 */
#include "state/language.h"

#include "state/settings_store.h"

#include <QCoroSignal>
#include <QPointer>

#include <stdexcept>

LanguageController::LanguageController(std::shared_ptr<SettingsStore> settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)) {}

bool LanguageController::isValidCode(const std::optional<QString> &code) {
    return !code || *code == QLatin1String("de") || *code == QLatin1String("en");
}

QCoro::Task<> LanguageController::build() {
    if (m_loaded || m_building)
        co_return;
    m_building = true;
    QPointer<LanguageController> self(this);
    std::optional<QString> stored;
    try {
        if (m_settings)
            stored = co_await m_settings->getLanguage();
    } catch (...) {
        // A failed read counts as no stored choice, so loading still completes and emits the
        // signal that a waiting select needs.
        stored.reset();
    }
    // The controller may have been destroyed during the read; its members must not be touched
    // then.
    if (!self)
        co_return;
    m_building = false;
    m_loaded = true;
    m_state = (stored && isValidCode(stored)) ? stored : std::nullopt;
    Q_EMIT changed();
}

QCoro::Task<> LanguageController::select(std::optional<QString> code) {
    if (!isValidCode(code))
        throw std::invalid_argument("Invalid argument (code): must be \"de\", \"en\" or absent");
    QPointer<LanguageController> self(this);
    if (!m_loaded) {
        // While a load is running, build would return at once without waiting, so its changed
        // signal is awaited instead.
        if (!m_building)
            co_await build();
        else
            co_await qCoro(this, &LanguageController::changed);
    }
    std::exception_ptr failure;
    try {
        if (!m_settings)
            throw std::runtime_error("no settings store");
        co_await m_settings->setLanguage(code);
    } catch (...) {
        // Held back so that the choice is published before the caller sees the failure.
        failure = std::current_exception();
    }
    if (self) {
        m_state = code;
        Q_EMIT changed();
    }
    if (failure)
        std::rethrow_exception(failure);
}
