/*
 * Reads a network from JSON in which the id, name, password and guest flag may each stand under
 * one of two keys. The id has to be read before the name, because it serves as the name when
 * neither name key is there, with "WiFi" as the last resort.
 */
#include "models/wifi_network.h"

namespace {
bool isTrue(const Json &object, const char *key) {
    if (!object.is_object())
        return false;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}
} // namespace

WifiNetwork WifiNetwork::fromJson(const Json &json) {
    WifiNetwork n;
    if (auto id = json::optTextAt(json, "id"))
        n.id = *id;
    else if (auto legacyId = json::optTextAt(json, "_id"))
        n.id = *legacyId;

    if (auto name = json::optTextAt(json, "name"))
        n.name = *name;
    else if (auto ssid = json::optTextAt(json, "ssid"))
        n.name = *ssid;
    else
        n.name = n.id.isEmpty() ? QStringLiteral("WiFi") : n.id;

    auto password = json::optTextAt(json, "x_passphrase");
    if (!password)
        password = json::optTextAt(json, "password");
    // An empty text leaves the password absent, so a network read here has a single form for "no
    // password".
    if (password && !password->isEmpty())
        n.password = *password;

    n.guest = isTrue(json, "is_guest") || isTrue(json, "isGuest");
    n.manual = false;
    return n;
}
