/*
 * Turns saved controllers, and the profiles that group them, into JSON and back, and derives
 * changed profiles from existing ones. Reading is lenient: a value that is not an object gives a
 * default record, and optional text that is empty becomes absent. The profile conversions hand
 * each element of the controller list to the conversions of SavedController. The with and copy
 * methods are const and return an altered copy, so a caller has to keep the result for a change to
 * take effect.
 */
#include "models/profile.h"

#include <chrono>

namespace {

// Folds empty text into absence, so callers need only one test, and toJson leaves such a member
// out the next time.
std::optional<QString> nonEmptyText(const Json &json, const char *key) {
    auto t = json::optTextAt(json, key);
    if (!t || t->isEmpty())
        return std::nullopt;
    return t;
}

std::optional<QDateTime> storedDate(const Json &json, const char *key) {
    auto t = nonEmptyText(json, key);
    return t ? json::parseDate(*t) : std::nullopt;
}

// Only the JSON boolean true counts; the number 1 or the text "true" reads as false.
bool isTrue(const Json &json, const char *key) {
    auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

SavedController SavedController::copyWith(std::optional<QString> newCertFingerprint) const {
    SavedController c = *this;
    c.certFingerprint = std::move(newCertFingerprint);
    return c;
}

Json SavedController::toJson() const {
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["name"] = name.toStdString();
    j["host"] = host.toStdString();
    j["apiKey"] = apiKey.toStdString();
    if (username)
        j["username"] = username->toStdString();
    // Without the flag the password stays in memory and is missing from the JSON, so it does not
    // survive a reload.
    if (password && rememberAdminPassword)
        j["password"] = password->toStdString();
    if (rememberAdminPassword)
        j["rememberAdminPassword"] = true;
    if (certFingerprint)
        j["certFingerprint"] = certFingerprint->toStdString();
    if (viaProxy)
        j["viaProxy"] = true;
    if (const auto kindName = controllerKindName(kind))
        j["kind"] = kindName->toStdString();
    if (lastUsedAt)
        j["lastUsedAt"] = json::formatLocalDateTime(*lastUsedAt).toStdString();
    if (siteId)
        j["siteId"] = siteId->toStdString();
    return j;
}

SavedController SavedController::fromJson(const Json &json) {
    SavedController c;
    if (!json.is_object())
        return c;
    c.id = json::textAt(json, "id");
    c.name = json::textAt(json, "name");
    c.host = json::textAt(json, "host");
    c.apiKey = json::textAt(json, "apiKey");
    c.username = nonEmptyText(json, "username");
    c.password = nonEmptyText(json, "password");
    // Records written before the flag existed kept the password without it.
    c.rememberAdminPassword = isTrue(json, "rememberAdminPassword") || c.password.has_value();
    c.certFingerprint = nonEmptyText(json, "certFingerprint");
    c.viaProxy = isTrue(json, "viaProxy");
    c.kind = controllerKindFromName(json::textAt(json, "kind"));
    c.lastUsedAt = storedDate(json, "lastUsedAt");
    c.siteId = nonEmptyText(json, "siteId");
    return c;
}

// Mixes in the same members that the defaulted operator== compares. Absent and empty text hash
// alike, as do an absent date and the instant -1 ms; that costs only a collision, because equality
// still tells them apart.
size_t qHash(const SavedController &c, size_t seed) {
    QtPrivate::QHashCombine hash;
    seed = hash(seed, c.id);
    seed = hash(seed, c.name);
    seed = hash(seed, c.host);
    seed = hash(seed, c.apiKey);
    seed = hash(seed, c.username.value_or(QString()));
    seed = hash(seed, c.password.value_or(QString()));
    seed = hash(seed, c.rememberAdminPassword);
    seed = hash(seed, c.certFingerprint.value_or(QString()));
    seed = hash(seed, c.viaProxy);
    seed = hash(seed, int(c.kind));
    seed = hash(seed, c.lastUsedAt ? c.lastUsedAt->toMSecsSinceEpoch() : qint64(-1));
    seed = hash(seed, c.siteId.value_or(QString()));
    return seed;
}

// Base 36 keeps the id short: 46655 gives "pzzz" and 46656 gives "p1000".
QString Profile::idFor(qint64 micros) {
    return QStringLiteral("p") + QString::number(micros, 36);
}

Profile Profile::create(const QString &name) {
    using namespace std::chrono;
    const qint64 micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    Profile p;
    p.id = idFor(micros);
    p.name = name;
    return p;
}

std::optional<SavedController> Profile::activeController() const {
    if (controllers.isEmpty())
        return std::nullopt;
    if (activeControllerId) {
        for (const auto &c : controllers)
            if (c.id == *activeControllerId)
                return c;
    }
    // Reached without a chosen id and also when the chosen id matches no controller, so a stale id
    // still yields one. first() needs a non-empty list, which the check at the top ensures.
    return controllers.first();
}

bool Profile::contains(const QString &controllerId) const {
    for (const auto &c : controllers)
        if (c.id == controllerId)
            return true;
    return false;
}

Profile Profile::withController(const SavedController &controller) const {
    Profile p = *this;
    // Assigning through the reference keeps the controller's position, which matters because
    // activeController falls back to the first entry.
    for (auto &c : p.controllers) {
        if (c.id == controller.id) {
            c = controller;
            return p;
        }
    }
    p.controllers.append(controller);
    return p;
}

Profile Profile::withoutController(const QString &controllerId) const {
    Profile p = *this;
    p.controllers.removeIf([&](const SavedController &c) { return c.id == controllerId; });
    // An absent id compares unequal to any text, so only a matching choice is cleared.
    // activeController then falls back to the first controller left.
    if (p.activeControllerId == controllerId)
        p.activeControllerId.reset();
    return p;
}

// An absent change leaves the value as it was, so lastUsedAt can be set here but not cleared.
Profile Profile::copyWith(const Changes &changes) const {
    Profile p = *this;
    if (changes.name)
        p.name = *changes.name;
    if (changes.controllers)
        p.controllers = *changes.controllers;
    if (changes.lastUsedAt)
        p.lastUsedAt = changes.lastUsedAt;
    // Clearing wins over setting: with the active id "a", clearActiveIf "a" and a new id "b", the
    // result has no active id. With clearActiveIf "x" the test fails and "b" is set. The first
    // half of the test keeps two absent ids from counting as a match.
    if (changes.clearActiveIf && changes.clearActiveIf == activeControllerId)
        p.activeControllerId.reset();
    else if (changes.activeControllerId)
        p.activeControllerId = changes.activeControllerId;
    return p;
}

Json Profile::toJson() const {
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["name"] = name.toStdString();
    Json list = Json::array();
    for (const auto &c : controllers)
        list.push_back(c.toJson());
    j["controllers"] = std::move(list);
    if (activeControllerId)
        j["activeControllerId"] = activeControllerId->toStdString();
    if (lastUsedAt)
        j["lastUsedAt"] = json::formatLocalDateTime(*lastUsedAt).toStdString();
    return j;
}

Profile Profile::fromJson(const Json &json) {
    Profile p;
    if (!json.is_object())
        return p;
    p.id = json::textAt(json, "id");
    p.name = json::textAt(json, "name");
    if (auto it = json.find("controllers"); it != json.end() && it->is_array()) {
        // Entries that are not objects are skipped, since SavedController::fromJson would turn
        // them into blank controllers.
        for (const auto &entry : *it)
            if (entry.is_object())
                p.controllers.append(SavedController::fromJson(entry));
    }
    p.activeControllerId = nonEmptyText(json, "activeControllerId");
    p.lastUsedAt = storedDate(json, "lastUsedAt");
    return p;
}

// Only the number of controllers goes in, not their contents. Equal profiles still hash alike, as
// a hash requires; profiles that differ only inside a controller collide and are told apart by
// operator==.
size_t qHash(const Profile &p, size_t seed) {
    QtPrivate::QHashCombine hash;
    seed = hash(seed, p.id);
    seed = hash(seed, p.name);
    seed = hash(seed, p.activeControllerId.value_or(QString()));
    seed = hash(seed, p.lastUsedAt ? p.lastUsedAt->toMSecsSinceEpoch() : qint64(-1));
    seed = hash(seed, p.controllers.size());
    return seed;
}
