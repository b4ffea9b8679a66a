/*
 * Keeps manual networks, password overrides and hidden network names per scope, as JSON texts in a
 * KeyValueStore. Reads bring older unscoped data into the current shape in memory, then lay the
 * scope's own entries over those of the "*" scope. Setters wait for a turn, read the stored
 * document, change it and write it back whole, with a separate queue for each of the three kinds
 * of data. The in-memory class answers the same calls from its members, but separates scopes for
 * hidden networks alone.
 */
#include "state/wifi_password_store.h"

#include "models/json.h"

#include <algorithm>

namespace {

const QString manualKey = QStringLiteral("wifi_manual_networks");
const QString overridesKey = QStringLiteral("wifi_password_overrides");
// Entries under this scope show up in every scope unless the scope has its own entry for the same
// SSID.
const std::string wildcard = "*";

using Store = std::shared_ptr<KeyValueStore>;

/** The stored JSON of a key; absent for no value or the empty text. */
QCoro::Task<std::optional<Json>> readJson(Store store, QString key) {
    const auto text = co_await store->read(key);
    if (!text || text->isEmpty())
        co_return std::nullopt;
    auto decoded = json::parse(*text);
    // Damage is reported instead of read as absent. A setter would otherwise start from an empty
    // document and overwrite everything stored with its single change.
    if (!decoded)
        throw FormatException(QStringLiteral("Stored WiFi preferences are not valid JSON"));
    co_return decoded;
}

QCoro::Task<> writeJson(Store store, QString key, Json value) {
    co_await store->write(key, QString::fromUtf8(json::dump(value)));
}

// The result refers into `object` or to a static null value, so `object` must outlive it. Null for
// a missing member lets entryList() and stringMap() turn it into an empty list or map.
const Json &member(const Json &object, const std::string &key) {
    static const Json missing;
    if (!object.is_object())
        return missing;
    const auto it = object.find(key);
    return it == object.end() ? missing : *it;
}

// Elements that are not objects are dropped. The setters store this filtered list, so such
// elements also disappear from storage on the next write to that scope.
Json entryList(const Json &value) {
    Json list = Json::array();
    if (value.is_array()) {
        for (const Json &element : value) {
            if (element.is_object())
                list.push_back(element);
        }
    }
    return list;
}

// Every value is turned into text, which is why overrides() can take each one as a string without
// checking its type.
Json stringMap(const Json &value) {
    Json map = Json::object();
    if (value.is_object()) {
        for (const auto &[key, entry] : value.items())
            map[key] = json::std(json::text(entry));
    }
    return map;
}

// Manual networks match without regard to case, so "Home" and "home" are one network. Overrides
// and hidden names are compared exactly.
QString ssidOf(const Json &entry) {
    return json::textAt(entry, "ssid").toLower();
}

bool sameSsid(const Json &entry, const QString &ssid) {
    return ssidOf(entry) == ssid.toLower();
}

/** The manual root: an object of scope to entries; a bare array is the older unscoped form. */
Json manualRoot(const std::optional<Json> &stored) {
    if (stored && stored->is_object())
        return *stored;
    Json root = Json::object();
    // A stored [{"ssid":"Home"}] becomes {"*":[{"ssid":"Home"}]}. With nothing stored, or any
    // other JSON type, the root stays empty.
    if (stored && stored->is_array())
        root[wildcard] = *stored;
    return root;
}

/** The override root with every non-object member (the older unscoped form) moved into "*". */
Json overrideRoot(const std::optional<Json> &stored) {
    Json root = Json::object();
    if (!stored || !stored->is_object())
        return root;
    // For example, {"Home":"a","s1":{"Home":"b"}} becomes {"*":{"Home":"a"},"s1":{"Home":"b"}}.
    Json unscoped = Json::object();
    for (const auto &[key, value] : stored->items()) {
        if (value.is_object())
            root[key] = stringMap(value);
        else
            unscoped[key] = json::std(json::text(value));
    }
    // Done after the loop, when a stored "*" map is already in root. The two are merged, and for
    // the same SSID the unscoped password replaces the one from that map.
    if (!unscoped.empty()) {
        Json wildcardMap = stringMap(member(root, wildcard));
        for (const auto &[ssid, password] : unscoped.items())
            wildcardMap[ssid] = password;
        root[wildcard] = wildcardMap;
    }
    return root;
}

// With "Home" in the scope and "home" and "Cafe" under "*", the result is "Home", "Cafe": own
// entries come first, and a wildcard entry of the same name is left out. Asking for "*" itself
// adds nothing twice.
Json visibleManual(const Json &root, const std::string &scope) {
    Json entries = entryList(member(root, scope));
    QSet<QString> scoped;
    for (const Json &entry : entries)
        scoped.insert(ssidOf(entry));
    for (const Json &entry : entryList(member(root, wildcard))) {
        if (!scoped.contains(ssidOf(entry)))
            entries.push_back(entry);
    }
    return entries;
}

// Removes every match, so duplicates that differ in case go together.
Json withoutSsid(const Json &list, const QString &ssid) {
    Json kept = Json::array();
    for (const Json &entry : list) {
        if (!sameSsid(entry, ssid))
            kept.push_back(entry);
    }
    return kept;
}

QCoro::Task<QSet<QString>> readHidden(Store store, QString key) {
    const auto stored = co_await readJson(store, key);
    QSet<QString> hidden;
    if (!stored)
        co_return hidden;
    // Stricter than entryList(): one element of the wrong type fails the call. setNetworkHidden()
    // reads through here first, so it leaves a damaged list as it is.
    if (!stored->is_array())
        throw FormatException(QStringLiteral("Invalid hidden WiFi preferences"));
    for (const Json &element : *stored) {
        if (!element.is_string())
            throw FormatException(QStringLiteral("Invalid hidden WiFi preferences"));
        hidden.insert(json::str(element.get<std::string>()));
    }
    co_return hidden;
}

} // namespace

SecureWifiPasswordStore::SecureWifiPasswordStore(std::shared_ptr<KeyValueStore> store)
    : m_store(std::move(store)) {}

// Encoding keeps the key to plain ASCII whatever the scope contains; "s1" gives
// "wifi_hidden_czE=". Existing lists are found by this exact text, so the encoding must not
// change.
QString SecureWifiPasswordStore::hiddenKey(const QString &scope) {
    return QStringLiteral("wifi_hidden_") +
           QString::fromLatin1(scope.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

// Operations copy the store pointer and touch no member after their first await, so they
// finish safely even if the store object goes away meanwhile.

QCoro::Task<QSet<QString>> SecureWifiPasswordStore::hiddenNetworks(QString scope) {
    // Not a coroutine itself: it hands on the task of readHidden(), which holds its own copies of
    // the store pointer and key.
    return readHidden(m_store, hiddenKey(scope));
}

QCoro::Task<> SecureWifiPasswordStore::setNetworkHidden(QString scope, QString ssid, bool hidden) {
    const Store store = m_store;
    const QString key = hiddenKey(scope);
    // The turn lasts until the coroutine ends, by return or by exception. Without it two
    // overlapping calls could read the same set, and the later write would undo the earlier
    // change.
    const auto turn = co_await m_hiddenWrites.enter();
    QSet<QString> set = co_await readHidden(store, key);
    if (hidden)
        set.insert(ssid);
    else
        set.remove(ssid);
    // QSet has no defined order; sorting gives the same stored text for the same names.
    QStringList sorted(set.cbegin(), set.cend());
    std::sort(sorted.begin(), sorted.end()); // by UTF-16 code units
    Json array = Json::array();
    for (const QString &name : sorted)
        array.push_back(json::std(name));
    co_await writeJson(store, key, array);
}

QCoro::Task<WifiOverrides> SecureWifiPasswordStore::overrides(QString scope) {
    const Store store = m_store;
    const Json root = overrideRoot(co_await readJson(store, overridesKey));
    // With "*" holding Cafe "a" and Home "b", and the scope holding Home "c", the result is Cafe
    // "a", Home "c".
    Json merged = stringMap(member(root, wildcard));
    const Json scoped = stringMap(member(root, json::std(scope)));
    for (const auto &[ssid, password] : scoped.items())
        merged[ssid] = password;
    WifiOverrides result;
    for (const auto &[ssid, password] : merged.items())
        result.append({json::str(ssid), json::str(password.get<std::string>())});
    co_return result;
}

QCoro::Task<> SecureWifiPasswordStore::setOverride(QString scope, QString ssid,
                                                   std::optional<QString> password) {
    const Store store = m_store;
    const auto turn = co_await m_overrideWrites.enter();
    const std::string scopeKey = json::std(scope);
    const std::string ssidKey = json::std(ssid);
    Json root = overrideRoot(co_await readJson(store, overridesKey));
    Json scopeMap = stringMap(member(root, scopeKey));
    // Setting a password touches only the scope's own map and leaves a wildcard password in place,
    // hidden from this scope.
    if (password && !password->isEmpty()) {
        scopeMap[ssidKey] = json::std(*password);
    } else {
        // An absent or empty password removes the override. The wildcard entry has to go as well,
        // or overrides() would show it again; this removes it for the other scopes too.
        scopeMap.erase(ssidKey);
        Json wildcardMap = stringMap(member(root, wildcard));
        wildcardMap.erase(ssidKey);
        root[wildcard] = wildcardMap;
    }
    // Stored even when the map has become empty. Writing the whole root also saves data from the
    // older unscoped form in its new shape.
    root[scopeKey] = scopeMap;
    co_await writeJson(store, overridesKey, root);
}

QCoro::Task<QList<WifiNetwork>> SecureWifiPasswordStore::manualNetworks(QString scope) {
    const Store store = m_store;
    const Json root = manualRoot(co_await readJson(store, manualKey));
    QList<WifiNetwork> networks;
    for (const Json &entry : visibleManual(root, json::std(scope))) {
        const QString name = json::textAt(entry, "ssid");
        // An entry without a name is skipped when listing but stays in storage.
        if (name.isEmpty())
            continue;
        const QString password = json::textAt(entry, "password");
        WifiNetwork network;
        network.id = QStringLiteral("manual:") + name;
        network.name = name;
        // The stored form has no null password, so empty text stands for none.
        network.password = password.isEmpty() ? std::nullopt : std::optional<QString>(password);
        network.guest = false;
        network.manual = true;
        networks.append(network);
    }
    co_return networks;
}

QCoro::Task<> SecureWifiPasswordStore::addManual(QString scope, QString ssid, QString password) {
    const Store store = m_store;
    const auto turn = co_await m_manualWrites.enter();
    const std::string scopeKey = json::std(scope);
    Json root = manualRoot(co_await readJson(store, manualKey));
    Json list = entryList(member(root, scopeKey));
    Json entry = Json::object();
    entry["ssid"] = json::std(ssid);
    entry["password"] = json::std(password);
    // Only the scope's own list is searched. A match is replaced whole and keeps its position,
    // taking the new spelling of the name; a wildcard entry of that name stays stored and is
    // hidden by visibleManual().
    const auto match =
        std::find_if(list.begin(), list.end(), [&](const Json &e) { return sameSsid(e, ssid); });
    if (match != list.end())
        *match = entry;
    else
        list.push_back(entry);
    root[scopeKey] = list;
    co_await writeJson(store, manualKey, root);
}

QCoro::Task<> SecureWifiPasswordStore::removeManual(QString scope, QString ssid) {
    const Store store = m_store;
    const auto turn = co_await m_manualWrites.enter();
    const std::string scopeKey = json::std(scope);
    Json root = manualRoot(co_await readJson(store, manualKey));
    root[scopeKey] = withoutSsid(entryList(member(root, scopeKey)), ssid);
    // The wildcard list is filtered too, because an entry there would become visible again once
    // the scope's own entry is gone.
    root[wildcard] = withoutSsid(entryList(member(root, wildcard)), ssid);
    co_await writeJson(store, manualKey, root);
}

InMemoryWifiPasswordStore::InMemoryWifiPasswordStore(WifiOverrides initialOverrides)
    : m_overrides(std::move(initialOverrides)) {}

WifiOverrides InMemoryWifiPasswordStore::defaultOverrides() {
    return {{QStringLiteral("Guest WiFi"), QStringLiteral("welcome-guest")}};
}

QCoro::Task<QSet<QString>> InMemoryWifiPasswordStore::hiddenNetworks(QString scope) {
    // An unknown scope gives an empty set and adds no entry to the hash.
    co_return m_hidden.value(scope);
}

QCoro::Task<> InMemoryWifiPasswordStore::setNetworkHidden(QString scope, QString ssid, bool hidden) {
    if (hidden)
        m_hidden[scope].insert(ssid);
    else
        m_hidden[scope].remove(ssid);
    co_return;
}

// A copy: `co_return m_overrides;` would move the member out.
QCoro::Task<WifiOverrides> InMemoryWifiPasswordStore::overrides(QString) {
    co_return WifiOverrides(m_overrides);
}

QCoro::Task<> InMemoryWifiPasswordStore::setOverride(QString, QString ssid, std::optional<QString> password) {
    // Names are compared exactly, like the JSON keys of the stored version. The scope is ignored,
    // so an override applies everywhere.
    const auto it =
        std::find_if(m_overrides.begin(), m_overrides.end(), [&](const auto &o) { return o.first == ssid; });
    if (password && !password->isEmpty()) {
        if (it != m_overrides.end())
            it->second = *password;
        else
            m_overrides.append({ssid, *password});
    } else if (it != m_overrides.end()) {
        m_overrides.erase(it);
    }
    co_return;
}

QCoro::Task<QList<WifiNetwork>> InMemoryWifiPasswordStore::manualNetworks(QString) {
    QList<WifiNetwork> networks;
    // The const view keeps the loop from detaching the list when its data is shared.
    for (const auto &[ssid, password] : std::as_const(m_manual)) {
        if (ssid.isEmpty())
            continue;
        WifiNetwork network;
        network.id = QStringLiteral("manual:") + ssid;
        network.name = ssid;
        network.password = password.isEmpty() ? std::nullopt : std::optional<QString>(password);
        network.manual = true;
        networks.append(network);
    }
    co_return networks;
}

QCoro::Task<> InMemoryWifiPasswordStore::addManual(QString, QString ssid, QString password) {
    // Ignores case like sameSsid(), so adding "home" after "Home" replaces that entry and its
    // spelling.
    const QString folded = ssid.toLower();
    const auto it = std::find_if(m_manual.begin(), m_manual.end(),
                                 [&](const auto &e) { return e.first.toLower() == folded; });
    if (it != m_manual.end())
        *it = {ssid, password};
    else
        m_manual.append({ssid, password});
    co_return;
}

QCoro::Task<> InMemoryWifiPasswordStore::removeManual(QString, QString ssid) {
    const QString folded = ssid.toLower();
    m_manual.removeIf([&](const auto &e) { return e.first.toLower() == folded; });
    co_return;
}
