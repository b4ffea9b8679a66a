/*
 * Keeps two editable preset lists, vouchers and validity times, in step with the settings store.
 * load() fills a list once the model is attached, and each accepted edit goes through write(),
 * which normalizes the list, stores it from a coroutine and only then replaces the shown one. The
 * base class holds the language, unit, amount and error that both editors use. The coroutines own
 * the store through a shared_ptr but watch the model through a QPointer, so the model may be
 * destroyed while a store call is pending.
 */
#include "ui/create/preset_editor_models.h"

#include "l10n/app_localizations.h"
#include "output/voucher_labels.h"
#include "platform/menu_bar_service.h"
#include "platform/preset_shortcuts.h"
#include "state/providers.h"
#include "state/settings_store.h"
#include "ui/common/app_context.h"
#include "ui/create/validity_choice.h"

#include <QPointer>

#include <algorithm>
#include <limits>

// ---- PresetEditorBase ----

PresetEditorBase::PresetEditorBase(QObject *parent) : ScreenModel(parent) {}

PresetEditorBase::~PresetEditorBase() = default;

void PresetEditorBase::attached() {
    // A container given earlier through useContainer() wins over the context's. With neither,
    // m_container stays null, settings() returns null and load() leaves the model unloaded.
    if (!m_container && context())
        m_container = &context()->container();
    load();
}

std::shared_ptr<SettingsStore> PresetEditorBase::settings() const {
    return m_container ? m_container->read(settingsStoreProvider) : nullptr;
}

std::shared_ptr<MenuBarService> PresetEditorBase::menuBar() const {
    return m_container ? m_container->read(menuBarServiceProvider) : nullptr;
}

// An empty language is ignored, so the last valid one stays. Both signals are needed: unitNames is
// announced by languageChanged(), while rows and isDefault, which also depend on the language, are
// announced by changed().
void PresetEditorBase::setLanguage(const QString &language) {
    if (language.isEmpty() || language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged();
    Q_EMIT changed();
}

void PresetEditorBase::setUnit(int unit) {
    if (unit < 0 || unit > 2 || unit == m_unit)
        return;
    m_unit = unit;
    Q_EMIT changed();
}

// The order must match the unit indexes that setUnit() accepts and unitMinutes() converts.
QStringList PresetEditorBase::unitNames() const {
    const AppLocalizations l10n(m_language);
    return {l10n.translate("PresetEditor", "Minutes"), l10n.translate("PresetEditor", "Hours"),
            l10n.translate("PresetEditor", "Days")};
}

// Days fall under the default branch; setUnit() keeps m_unit within 0 to 2, so no other value
// comes from there. An amount of 3 is stored as 3, 180 or 4320 minutes, depending on the unit.
qint64 PresetEditorBase::unitMinutes(int unit) {
    switch (unit) {
    case 0: return 1;
    case 1: return 60;
    default: return 1440;
    }
}

void PresetEditorBase::setAmountText(const QString &text) {
    if (text == m_amount)
        return;
    m_amount = text;
    edited();
}

// Text such as "1.5" and numbers beyond the qint64 range count as absent too, so callers need no
// separate overflow check on the parsed value.
std::optional<qint64> PresetEditorBase::parseInteger(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Without an error to clear, changed() is not emitted, so ordinary typing does not make the view
// read all rows again.
void PresetEditorBase::edited() {
    Q_EMIT inputsChanged();
    if (!m_error.isEmpty()) {
        m_error.clear();
        Q_EMIT changed();
    }
}

// ---- VoucherPresetsEditorModel ----

VoucherPresetsEditorModel::VoucherPresetsEditorModel(QObject *parent) : PresetEditorBase(parent) {}

// Summaries are made on each read with the current language, so a language change shows without
// reloading. Before load() finishes there are no rows.
QVariantList VoucherPresetsEditorModel::rows() const {
    QVariantList list;
    for (const VoucherPreset &p : presets())
        list << QVariantMap{{QStringLiteral("label"), p.label},
                            {QStringLiteral("summary"), VoucherPresetLabels::summary(m_language, p)},
                            {QStringLiteral("printAfterCreate"), p.printAfterCreate}};
    return list;
}

// A list that has not been loaded counts as the default.
bool VoucherPresetsEditorModel::isDefault() const {
    return !m_presets || *m_presets == defaultVoucherPresets(m_language);
}

void VoucherPresetsEditorModel::setLabelText(const QString &text) {
    if (text == m_label)
        return;
    m_label = text;
    edited();
}

void VoucherPresetsEditorModel::setGuestsText(const QString &text) {
    if (text == m_guests)
        return;
    m_guests = text;
    edited();
}

void VoucherPresetsEditorModel::setCountText(const QString &text) {
    if (text == m_count)
        return;
    m_count = text;
    edited();
}

void VoucherPresetsEditorModel::load() {
    const std::shared_ptr<SettingsStore> store = settings();
    if (!store)
        return;
    // The lambda captures nothing on purpose: it is a temporary that dies at the end of this
    // statement, while its parameters are copied into the coroutine frame and survive the
    // co_await.
    [](QPointer<VoucherPresetsEditorModel> self, std::shared_ptr<SettingsStore> store) -> QCoro::Task<> {
        std::optional<QList<VoucherPreset>> stored;
        try {
            stored = co_await store->getVoucherPresets();
        } catch (...) {
            // Unreadable: the defaults are shown, as for an empty store.
        }
        if (!self)
            co_return;
        // An absent value means nothing was stored or the read failed. A stored empty list is
        // present and is therefore shown as empty.
        self->m_presets = stored ? *stored : defaultVoucherPresets(self->m_language);
        self->m_loaded = true;
        Q_EMIT self->changed();
    }(QPointer<VoucherPresetsEditorModel>(this), store);
}

// The checks run in order and the first failure ends the call with its text in m_error, leaving
// the typed input in place for correction.
void VoucherPresetsEditorModel::add() {
    const AppLocalizations l10n(m_language);
    const QList<VoucherPreset> list = m_presets ? *m_presets : defaultVoucherPresets(m_language);
    const QString label = m_label.trimmed();
    const std::optional<qint64> amount = parseInteger(m_amount);
    // Guests and count are optional: blank or unreadable text counts as 1. A typed "0" does parse,
    // so it reaches the range check below and is refused.
    const qint64 guests = parseInteger(m_guests).value_or(1);
    const qint64 count = parseInteger(m_count).value_or(1);
    const auto fail = [this](const QString &text) {
        m_error = text;
        Q_EMIT changed();
    };
    if (label.isEmpty())
        return fail(l10n.translate("PresetEditor", "Give the preset a name."));
    if (!amount || *amount <= 0)
        return fail(l10n.translate("PresetEditor", "Enter a validity greater than zero."));
    // Compared before multiplying, so a huge amount cannot overflow.
    if (*amount > maxMinutes / unitMinutes(m_unit) || *amount * unitMinutes(m_unit) > maxMinutes)
        return fail(l10n.translate("PresetEditor", "Longer than a voucher can be valid."));
    if (guests < 1 || count < 1)
        return fail(l10n.translate("PresetEditor", "Guests and count must be at least one."));
    // Names are compared without regard to case, so "Day Pass" and "day pass" clash.
    for (const VoucherPreset &p : list)
        if (p.label.toLower() == label.toLower())
            return fail(l10n.translate("PresetEditor", "There is already a preset called “%1”.").arg(label));
    if (list.size() >= maxPresets)
        return fail(l10n.translate("PresetEditor", "Remove one first — 6 is the limit."));

    // The input was already parsed into locals, so the fields can be emptied before the preset is
    // built. The chosen unit is kept for the next entry.
    m_error.clear();
    m_label.clear();
    m_amount.clear();
    m_guests = QStringLiteral("1");
    m_count = QStringLiteral("1");
    Q_EMIT inputsChanged();
    Q_EMIT changed();
    VoucherPreset preset;
    preset.label = label;
    // The limit check above bounds this product: 694 days give 999,360 minutes and pass, 695 days
    // would exceed 1,000,000 and never get here.
    preset.minutes = *amount * unitMinutes(m_unit);
    // Stored values are limited when read back; here only what an int holds.
    preset.guests = int(std::min<qint64>(guests, std::numeric_limits<int>::max()));
    preset.count = int(std::min<qint64>(count, std::numeric_limits<int>::max()));
    write(list + QList<VoucherPreset>{preset});
}

// The last remaining preset cannot be removed, the same rule canRemove() reports to the view.
void VoucherPresetsEditorModel::remove(int index) {
    QList<VoucherPreset> list = presets();
    if (index < 0 || index >= list.size() || list.size() < 2)
        return;
    list.removeAt(index);
    write(list);
}

// The defaults are stored like any other list; the stored entry is not deleted.
void VoucherPresetsEditorModel::reset() { write(defaultVoucherPresets(m_language)); }

void VoucherPresetsEditorModel::setPrintAfterCreate(int index, bool on) {
    QList<VoucherPreset> list = presets();
    // The range test must come first, since the last condition reads list[index]. An unchanged
    // flag causes no write.
    if (index < 0 || index >= list.size() || list[index].printAfterCreate == on)
        return;
    list[index].printAfterCreate = on;
    write(list);
}

// Nothing is shown before it is stored: without a store, or when storing fails, m_presets keeps
// its old value. A list that normalizes to nothing is replaced by the defaults.
void VoucherPresetsEditorModel::write(QList<VoucherPreset> list) {
    QList<VoucherPreset> normalized = normalizeVoucherPresets(list);
    if (normalized.isEmpty())
        normalized = defaultVoucherPresets(m_language);
    const std::shared_ptr<SettingsStore> store = settings();
    if (!store)
        return;
    [](QPointer<VoucherPresetsEditorModel> self, std::shared_ptr<SettingsStore> store,
       std::shared_ptr<MenuBarService> tray, QList<VoucherPreset> normalized) -> QCoro::Task<> {
        try {
            co_await store->setVoucherPresets(normalized);
        } catch (...) {
            // The shown list stays as it was.
            co_return;
        }
        // Shortcuts and tray are updated before self is checked, because the presets are stored by
        // now and both must follow even if the editor has been closed meanwhile.
        publishPresetShortcuts(normalized);
        // The tray's quick-create entries follow every change.
        if (tray)
            tray->setQuickCreatePresets(normalized);
        if (!self)
            co_return;
        self->m_presets = normalized;
        Q_EMIT self->changed();
    }(QPointer<VoucherPresetsEditorModel>(this), store, menuBar(), normalized);
}

// ---- ValidityPresetsEditorModel ----

ValidityPresetsEditorModel::ValidityPresetsEditorModel(QObject *parent) : PresetEditorBase(parent) {}

QVariantList ValidityPresetsEditorModel::rows() const {
    QVariantList list;
    for (const int minutes : values())
        list << validityChoice(m_language, minutes);
    return list;
}

void ValidityPresetsEditorModel::load() {
    const std::shared_ptr<SettingsStore> store = settings();
    if (!store)
        return;
    [](QPointer<ValidityPresetsEditorModel> self, std::shared_ptr<SettingsStore> store) -> QCoro::Task<> {
        // These defaults remain only if the read throws; otherwise the store's list replaces them.
        QList<int> stored = defaultValidityPresets();
        try {
            stored = co_await store->getValidityPresets();
        } catch (...) {
        }
        if (!self)
            co_return;
        self->m_values = stored;
        self->m_loaded = true;
        Q_EMIT self->changed();
    }(QPointer<ValidityPresetsEditorModel>(this), store);
}

void ValidityPresetsEditorModel::add() {
    const AppLocalizations l10n(m_language);
    const auto fail = [this](const QString &text) {
        m_error = text;
        Q_EMIT changed();
    };
    const std::optional<qint64> amount = parseInteger(m_amount);
    if (!amount || *amount < 1)
        return fail(l10n.translate("PresetEditor", "Enter a number greater than zero."));
    // Dividing the limit first keeps the multiplication within range. In hours the quotient is
    // 16,666, so 16,666 hours (999,960 minutes) pass and 16,667 are refused.
    if (*amount > maxMinutes / unitMinutes(m_unit) || *amount * unitMinutes(m_unit) > maxMinutes)
        return fail(l10n.translate("PresetEditor", "Longer than a voucher can be valid."));
    // The cast loses nothing, as the value is at most maxMinutes.
    const int value = int(*amount * unitMinutes(m_unit));
    const QList<int> list = m_values ? *m_values : defaultValidityPresets();
    // Duplicates are found by length in minutes, not by what was typed: 24 hours is refused when 1
    // day is listed, both being 1440.
    if (list.contains(value))
        return fail(l10n.translate("PresetEditor", "%1 is already there.").arg(formatMinutes(m_language, value)));
    if (list.size() >= maxValidityPresets)
        return fail(l10n.translate("PresetEditor", "Remove one first — 8 is the limit."));
    m_error.clear();
    m_amount.clear();
    Q_EMIT inputsChanged();
    Q_EMIT changed();
    write(list + QList<int>{value});
}

// Takes the length in minutes, not a row index as the voucher editor does. At least two values
// must be present, so removing one cannot empty a list of distinct values.
void ValidityPresetsEditorModel::remove(int minutes) {
    QList<int> list = values();
    if (list.size() < 2)
        return;
    list.removeAll(minutes);
    write(list);
}

void ValidityPresetsEditorModel::reset() { write(defaultValidityPresets()); }

// The values are widened to qint64 because the normalizer takes that type. The shown list changes
// only after the store has accepted the new one.
void ValidityPresetsEditorModel::write(QList<int> list) {
    const QList<int> normalized = normalizeValidityPresets(QList<qint64>(list.begin(), list.end()));
    const std::shared_ptr<SettingsStore> store = settings();
    if (!store)
        return;
    [](QPointer<ValidityPresetsEditorModel> self, std::shared_ptr<SettingsStore> store,
       QList<int> normalized) -> QCoro::Task<> {
        try {
            co_await store->setValidityPresets(normalized);
        } catch (...) {
            co_return;
        }
        if (!self)
            co_return;
        self->m_values = normalized;
        Q_EMIT self->changed();
    }(QPointer<ValidityPresetsEditorModel>(this), store, normalized);
}
