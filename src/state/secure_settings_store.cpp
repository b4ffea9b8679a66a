/*
 * Maps typed settings to texts in a key-value store and back. Getters turn missing or unusable
 * text into a default or an empty optional, so callers need not handle unset keys. Simple flags go
 * through readFlag and writeText, while presets are normalized both when written and when read.
 * The review counters are the one value updated from its earlier state, and m_statsUpdates makes
 * those updates take turns.
 */
#include "state/secure_settings_store.h"

#include "models/json.h"
#include "models/validity_presets.h"

namespace {

namespace keys {
// These names are the storage format: changing one makes the value saved under the old name
// unreachable.
const QString voucherPresets = QStringLiteral("voucher_presets");
const QString validityPresets = QStringLiteral("validity_presets_minutes");
const QString lastCustomMinutes = QStringLiteral("last_custom_minutes");
const QString onboardingSeen = QStringLiteral("onboarding_seen");
const QString biometricLock = QStringLiteral("biometric_lock_enabled");
const QString menuBarMode = QStringLiteral("menu_bar_mode_enabled");
const QString language = QStringLiteral("app_language");
const QString wifiVisible = QStringLiteral("wifi_visible");
const QString vouchersCreated = QStringLiteral("review_vouchers_created");
const QString activeDays = QStringLiteral("review_active_days");
const QString firstUse = QStringLiteral("review_first_use");
const QString lastActiveDay = QStringLiteral("review_last_active_day");
const QString promptedVersion = QStringLiteral("review_prompted_version");
const QString promptedAt = QStringLiteral("review_prompted_at");
} // namespace keys

using Store = std::shared_ptr<KeyValueStore>;

const QString trueText = QStringLiteral("true");
const QString falseText = QStringLiteral("false");

// Wraps the text as a JSON string so that json::integer does the parsing. Without a result,
// counters become 0, preset parts are skipped and the custom minutes count as unset.
std::optional<qint64> decimal(const std::optional<QString> &text) {
    if (!text)
        return std::nullopt;
    return json::integer(Json(text->toStdString()));
}

std::optional<QDateTime> dateTime(const std::optional<QString> &text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    return json::parseDate(*text);
}

// Key and value are taken by value and live in the coroutine, so setters can return this task
// directly, even when they pass a temporary.
QCoro::Task<> writeText(Store store, QString key, QString value) {
    co_await store->write(key, value);
}

QString flagText(bool value) {
    return value ? trueText : falseText;
}

QCoro::Task<ReviewStats> readReviewStats(Store store) {
    ReviewStats stats;
    stats.vouchersCreated = decimal(co_await store->read(keys::vouchersCreated)).value_or(0);
    stats.activeDays = decimal(co_await store->read(keys::activeDays)).value_or(0);
    stats.firstUse = dateTime(co_await store->read(keys::firstUse));
    stats.lastActiveDay = dateTime(co_await store->read(keys::lastActiveDay));
    // Taken as stored, unlike the dates: an empty text stays an empty version and does not become
    // a missing one.
    stats.promptedVersion = co_await store->read(keys::promptedVersion);
    stats.promptedAt = dateTime(co_await store->read(keys::promptedAt));
    co_return stats;
}

// The text must match exactly. A missing key matches nothing, so flags read this way are off until
// set.
QCoro::Task<bool> readFlag(Store store, QString key, QString expected) {
    co_return co_await store->read(key) == expected;
}

} // namespace

// Local midnight of the day. In a zone two hours ahead of UTC, 22:30 UTC on 3 May is 00:30 on 4
// May and gives 4 May, 00:00.
QDateTime dayOf(const QDateTime &dateTime) {
    return QDateTime(dateTime.toLocalTime().date(), QTime(0, 0), Qt::LocalTime);
}

SecureSettingsStore::SecureSettingsStore(std::shared_ptr<KeyValueStore> store) : m_store(std::move(store)) {}

// Each operation holds its own copy of the store pointer across its awaits.

QCoro::Task<std::optional<QList<VoucherPreset>>> SecureSettingsStore::getVoucherPresets() {
    const Store store = m_store;
    co_return decodeVoucherPresets(co_await store->read(keys::voucherPresets));
}

QCoro::Task<> SecureSettingsStore::setVoucherPresets(QList<VoucherPreset> presets) {
    const Store store = m_store;
    const auto normalized = normalizeVoucherPresets(presets);
    // An empty result removes the key, so the getter sees the same state as before any presets
    // were saved.
    if (normalized.isEmpty())
        co_await store->remove(keys::voucherPresets);
    else
        co_await store->write(keys::voucherPresets, encodeVoucherPresets(normalized));
}

QCoro::Task<QList<int>> SecureSettingsStore::getValidityPresets() {
    const Store store = m_store;
    const auto stored = co_await store->read(keys::validityPresets);
    if (!stored || stored->isEmpty())
        co_return defaultValidityPresets();
    QList<qint64> values;
    for (const QString &part : stored->split(QLatin1Char(','))) {
        if (const auto value = decimal(part.trimmed()))
            values.append(*value);
    }
    const auto normalized = normalizeValidityPresets(values);
    // Falls back to the defaults also when text was stored but no part of it survived parsing and
    // normalizing.
    co_return normalized.isEmpty() ? defaultValidityPresets() : normalized;
}

QCoro::Task<> SecureSettingsStore::setValidityPresets(QList<int> minutes) {
    const Store store = m_store;
    const auto normalized = normalizeValidityPresets(QList<qint64>(minutes.cbegin(), minutes.cend()));
    QStringList parts;
    for (int value : normalized)
        parts.append(QString::number(value));
    // An empty list is written as empty text, which getValidityPresets answers with the defaults;
    // a list without presets therefore cannot be saved as such.
    co_await store->write(keys::validityPresets, parts.join(QLatin1Char(',')));
}

QCoro::Task<std::optional<qint64>> SecureSettingsStore::getLastCustomMinutes() {
    const Store store = m_store;
    const auto value = decimal(co_await store->read(keys::lastCustomMinutes));
    // The setter writes any number, so the range is enforced here: a stored 0 or -5 reads as no
    // value.
    if (!value || *value < 1)
        co_return std::nullopt;
    co_return value;
}

QCoro::Task<> SecureSettingsStore::setLastCustomMinutes(qint64 minutes) {
    const Store store = m_store;
    co_await store->write(keys::lastCustomMinutes, QString::number(minutes));
}

QCoro::Task<bool> SecureSettingsStore::getOnboardingSeen() {
    return readFlag(m_store, keys::onboardingSeen, trueText);
}

QCoro::Task<> SecureSettingsStore::setOnboardingSeen() {
    return writeText(m_store, keys::onboardingSeen, trueText);
}

QCoro::Task<bool> SecureSettingsStore::getBiometricLock() {
    return readFlag(m_store, keys::biometricLock, trueText);
}

QCoro::Task<> SecureSettingsStore::setBiometricLock(bool enabled) {
    return writeText(m_store, keys::biometricLock, flagText(enabled));
}

QCoro::Task<bool> SecureSettingsStore::getMenuBarMode() {
    return readFlag(m_store, keys::menuBarMode, trueText);
}

QCoro::Task<> SecureSettingsStore::setMenuBarMode(bool enabled) {
    return writeText(m_store, keys::menuBarMode, flagText(enabled));
}

QCoro::Task<std::optional<QString>> SecureSettingsStore::getLanguage() {
    const Store store = m_store;
    const auto stored = co_await store->read(keys::language);
    // Only these two codes are passed on. setLanguage does not check its argument, so a stored
    // "fr" would read as no choice.
    if (stored == QStringLiteral("de") || stored == QStringLiteral("en"))
        co_return stored;
    co_return std::nullopt;
}

QCoro::Task<> SecureSettingsStore::setLanguage(std::optional<QString> code) {
    const Store store = m_store;
    if (code)
        co_await store->write(keys::language, *code);
    else
        co_await store->remove(keys::language);
}

QCoro::Task<bool> SecureSettingsStore::getWifiVisible() {
    const Store store = m_store;
    // Compared with "false", not "true", so this flag is on by default: a missing key counts as
    // visible.
    co_return co_await store->read(keys::wifiVisible) != falseText;
}

QCoro::Task<> SecureSettingsStore::setWifiVisible(bool visible) {
    return writeText(m_store, keys::wifiVisible, flagText(visible));
}

QCoro::Task<ReviewStats> SecureSettingsStore::getReviewStats() {
    return readReviewStats(m_store);
}

QCoro::Task<ReviewStats> SecureSettingsStore::recordVouchersCreated(qint64 count, QDateTime now) {
    const Store store = m_store;
    // Taken before the read, so overlapping calls add up. Starting from 4 vouchers, batches of 3
    // and 2 give 9; if both read 4, one batch would be lost.
    const auto turn = co_await m_statsUpdates.enter();
    const ReviewStats old = co_await readReviewStats(store);
    const QDateTime day = dayOf(now);
    // Both sides are local midnights, so a second batch on the same day compares equal. With 2
    // active days and the last one yesterday, the first batch today makes 3 and later ones leave
    // it at 3.
    const bool newActiveDay = !old.lastActiveDay || *old.lastActiveDay != day;

    ReviewStats stats = old;
    stats.vouchersCreated += count;
    if (newActiveDay)
        stats.activeDays += 1;
    // The first use is kept as midnight too, so the days since then count from the start of that
    // day.
    if (!stats.firstUse)
        stats.firstUse = day;
    stats.lastActiveDay = day;

    co_await store->write(keys::vouchersCreated, QString::number(stats.vouchersCreated));
    co_await store->write(keys::activeDays, QString::number(stats.activeDays));
    // Tests the old stats, as the copy has been filled in by now. The date is written once and
    // then left alone.
    if (!old.firstUse)
        co_await store->write(keys::firstUse, json::formatLocalDateTime(day));
    if (newActiveDay)
        co_await store->write(keys::lastActiveDay, json::formatLocalDateTime(day));
    co_return stats;
}

// Takes no turn: recordVouchersCreated reads these two keys but never writes them, so neither can
// overwrite the other's values.
QCoro::Task<> SecureSettingsStore::setReviewPrompted(QDateTime now, QString version) {
    const Store store = m_store;
    co_await store->write(keys::promptedVersion, version);
    co_await store->write(keys::promptedAt, json::formatLocalDateTime(now));
}

// Fills the two keys before the store object exists, using the same texts the flag getters compare
// with. The lock is written even when off, as "false".
std::shared_ptr<InMemorySettingsStore> InMemorySettingsStore::returningUser(bool biometricLock) {
    auto values = std::make_shared<InMemoryKeyValueStore>();
    values->values.insert(keys::onboardingSeen, trueText);
    values->values.insert(keys::biometricLock, flagText(biometricLock));
    return std::shared_ptr<InMemorySettingsStore>(new InMemorySettingsStore(std::move(values)));
}
