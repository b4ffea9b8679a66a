/*
 * Packs a profile into a link that another device can read, and reads such a link back. On the way
 * out, the of functions copy what may be shared, toJson gives it short keys, and encode puts the
 * array into a query parameter as base64url. On the way in, parse checks address, version and name
 * in that order, then builds the controllers from plain parameters or from the payload;
 * SharedController::fromJson decides in both cases what is complete. Unusable entries are dropped
 * one by one, and parse throws only when no controller is left.
 */
#include "models/profile_share.h"

#include "l10n/app_localizations.h"

#include <QHashFunctions>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace {

const QString kScheme = QStringLiteral("quorvel");
const QString kHost = QStringLiteral("profile");

/** Form encoding: unreserved bytes stay, a space becomes "+", every other byte "%XX". */
QString formEncode(const QString &value) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray bytes = value.toUtf8();
    // In the worst case each byte becomes three characters.
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        // Through unsigned char, bytes above 0x7F stay positive, so the shift below gives an index
        // from 0 to 15. The letter "é" is the bytes C3 A9 and comes out as "%C3%A9".
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
            b == '.' || b == '_' || b == '~') {
            out.append(QLatin1Char(char(b)));
        } else if (b == ' ') {
            out.append(QLatin1Char('+'));
        } else {
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(hex[b >> 4]));
            out.append(QLatin1Char(hex[b & 0xF]));
        }
    }
    return out;
}

QString formDecode(QString value) {
    // The plus signs must go first: "a%2Bb+c" becomes "a%2Bb c" and then "a+b c". In the other
    // order the decoded plus would turn into a space too.
    value.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(value.toLatin1());
}

/** The query's parameters, form-decoded; the first of repeated names counts. A bare name reads as "". */
QMap<QString, QString> queryParameters(const QUrl &url) {
    QMap<QString, QString> params;
    // The query is split while still encoded, so a "%26" or "%3D" inside a value is not taken for
    // a separator.
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return params;
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates name and value; later ones, such as base64 padding, stay in
        // the value.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = formDecode(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString() : formDecode(pair.mid(eq + 1));
        if (!params.contains(key))
            params.insert(key, value);
    }
    return params;
}

// Missing, empty and blank members all come back absent, so callers need a single test.
std::optional<QString> trimmedText(const Json &object, const char *key) {
    if (!object.is_object() || !object.contains(key))
        return std::nullopt;
    const QString text = json::text(object.at(key)).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// toJson writes the number 1, while version-1 links deliver the text "1"; both count. A JSON true
// does not.
bool isOne(const Json &value) {
    if (value.is_number_integer())
        return value.get<qint64>() == 1;
    if (value.is_number_float())
        return value.get<double>() == 1.0;
    return value.is_string() && value.get<std::string>() == "1";
}

/** The controllers of a payload; empty when it is not base64url, UTF-8, JSON or an array. */
QList<SharedController> decodeControllers(const std::optional<QString> &payload) {
    QList<SharedController> controllers;
    if (!payload)
        return controllers;
    // Checked before toLatin1, which cannot represent every character. The "+" and "/" of ordinary
    // base64 are refused as well.
    for (const QChar c : *payload) {
        const bool alphabet = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                              (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                              c == QLatin1Char('_') || c == QLatin1Char('=');
        if (!alphabet)
            return controllers;
    }
    // Without the abort flag Qt skips characters it cannot decode and returns the rest, so damaged
    // text would pass as data.
    const auto decoded = QByteArray::fromBase64Encoding(
        payload->toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return controllers;
    // Stateless treats the bytes as one whole text instead of a piece of a stream. hasError tells
    // something only after the conversion has run.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(*decoded);
    if (utf8.hasError())
        return controllers;
    const std::optional<Json> value = json::parse(text);
    if (!value || !value->is_array())
        return controllers;
    for (const Json &entry : *value) {
        if (!entry.is_object())
            continue;
        // An incomplete controller is left out without giving up the others.
        if (auto controller = SharedController::fromJson(entry))
            controllers.append(*controller);
    }
    return controllers;
}

} // namespace

// ---- SharedWifi ----

Json SharedWifi::toJson() const {
    Json j = Json::object();
    j["s"] = json::std(ssid);
    j["p"] = json::std(password);
    return j;
}

std::optional<SharedWifi> SharedWifi::fromJson(const Json &json) {
    if (!json.is_object() || !json.contains("s") || !json.contains("p"))
        return std::nullopt;
    SharedWifi wifi;
    wifi.ssid = json::text(json.at("s")).trimmed();
    // Unlike the SSID, the password is not trimmed, because spaces can belong to it.
    wifi.password = json::text(json.at("p"));
    if (wifi.ssid.isEmpty() || wifi.password.isEmpty())
        return std::nullopt;
    return wifi;
}

// ---- SharedController ----

SharedController SharedController::of(const SavedController &controller, const QList<SharedWifi> &wifi) {
    // The id, the login with its flag, the kind, the last use and the chosen site stay behind. A
    // member added to SavedController is not shared until it is copied here.
    SharedController shared;
    shared.name = controller.name;
    shared.host = controller.host;
    shared.apiKey = controller.apiKey;
    shared.certFingerprint = controller.certFingerprint;
    shared.viaProxy = controller.viaProxy;
    shared.wifi = wifi;
    return shared;
}

Json SharedController::toJson() const {
    Json j = Json::object();
    j["n"] = json::std(name);
    j["h"] = json::std(host);
    j["k"] = json::std(apiKey);
    if (certFingerprint)
        j["f"] = json::std(*certFingerprint);
    if (viaProxy)
        j["p"] = 1;
    if (!wifi.isEmpty()) {
        Json list = Json::array();
        for (const auto &w : wifi)
            list.push_back(w.toJson());
        j["w"] = std::move(list);
    }
    return j;
}

std::optional<SharedController> SharedController::fromJson(const Json &json) {
    const auto name = trimmedText(json, "n");
    const auto host = trimmedText(json, "h");
    const auto apiKey = trimmedText(json, "k");
    if (!name || !host || !apiKey)
        return std::nullopt;
    SharedController controller;
    controller.name = *name;
    controller.host = *host;
    controller.apiKey = *apiKey;
    controller.certFingerprint = trimmedText(json, "f");
    // json is known to be an object here: trimmedText finds no name in anything else, so the
    // function has already returned.
    controller.viaProxy = json.contains("p") && isOne(json.at("p"));
    if (json.contains("w") && json.at("w").is_array()) {
        for (const Json &entry : json.at("w")) {
            if (!entry.is_object())
                continue;
            if (auto wifi = SharedWifi::fromJson(entry))
                controller.wifi.append(*wifi);
        }
    }
    return controller;
}

// ---- ProfileShareException ----

QString nameOf(ProfileShareProblem problem) {
    // With no default case, compilers can warn when a new problem is not handled here.
    switch (problem) {
    case ProfileShareProblem::notAShareCode:
        return QStringLiteral("notAShareCode");
    case ProfileShareProblem::unsupportedVersion:
        return QStringLiteral("unsupportedVersion");
    case ProfileShareProblem::incomplete:
        return QStringLiteral("incomplete");
    }
    return {};
}

// problem is declared before m_what and therefore initialised first, which toString relies on.
// Storing the text keeps the pointer from what() valid as long as the exception lives.
ProfileShareException::ProfileShareException(ProfileShareProblem problem)
    : problem(problem), m_what(toString().toUtf8()) {}

QString ProfileShareException::toString() const {
    return QStringLiteral("ProfileShareException(%1)").arg(nameOf(problem));
}

QString ProfileShareException::message(const AppLocalizations &l10n) const {
    switch (problem) {
    case ProfileShareProblem::notAShareCode:
        return l10n.translate("ProfileShare", "This is not a valid profile link.");
    case ProfileShareProblem::unsupportedVersion:
        return l10n.translate("ProfileShare",
                              "This code was made by a newer version of the app. Update to add it.");
    case ProfileShareProblem::incomplete:
        return l10n.translate("ProfileShare", "This code is missing something and cannot be added.");
    }
    return {};
}

// ---- ProfileShare ----

ProfileShare ProfileShare::of(const Profile &profile,
                              const QMap<QString, QList<SharedWifi>> &wifiByController) {
    ProfileShare share;
    share.name = profile.name;
    // A controller without stored WiFi gets an empty list, and toJson then omits "w".
    for (const auto &controller : profile.controllers)
        share.controllers.append(SharedController::of(controller, wifiByController.value(controller.id)));
    return share;
}

QString ProfileShare::encode() const {
    Json list = Json::array();
    for (const auto &controller : controllers)
        list.push_back(controller.toJson());
    const QByteArray payload = json::dump(list).toBase64(QByteArray::Base64UrlEncoding);
    // An empty name goes out as a bare "n", which queryParameters reads as empty text.
    const QString nameParam = name.isEmpty() ? QStringLiteral("n") : QStringLiteral("n=") + formEncode(name);
    // Encoding the payload changes only its padding: "W10=" goes out as "W10%3D".
    return kScheme + QStringLiteral("://") + kHost + QStringLiteral("?v=2&") + nameParam +
           QStringLiteral("&c=") + formEncode(QString::fromLatin1(payload));
}

ProfileShare ProfileShare::parse(const QString &text) {
    // Strict mode rejects a malformed address, where the tolerant mode would try to repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != kScheme || url.host().toLower() != kHost)
        throw ProfileShareException(ProfileShareProblem::notAShareCode);
    const QMap<QString, QString> params = queryParameters(url);

    bool isNumber = false;
    const qlonglong version = params.value(QStringLiteral("v")).toLongLong(&isNumber);
    // Tested before the contents, so a newer code is reported as such even if its other parameters
    // have changed. A missing "v" is not a number and ends here too.
    if (!isNumber || version > 2)
        throw ProfileShareException(ProfileShareProblem::unsupportedVersion);

    const QString name = params.value(QStringLiteral("n")).trimmed();
    if (name.isEmpty())
        throw ProfileShareException(ProfileShareProblem::incomplete);

    QList<SharedController> controllers;
    if (version == 1) {
        Json single = Json::object();
        // Version 1 holds a single controller directly in the parameters. Gathering those present
        // into an object lets SharedController::fromJson apply the same rules as for a payload;
        // "w" is not among them, so such a code brings no WiFi.
        for (const char *key : {"n", "h", "k", "f", "p"}) {
            const QString k = QString::fromLatin1(key);
            if (params.contains(k))
                single[key] = json::std(params.value(k));
        }
        if (auto controller = SharedController::fromJson(single))
            controllers.append(*controller);
    } else {
        const QString payload = params.value(QStringLiteral("c")).trimmed();
        controllers = decodeControllers(payload.isEmpty() ? std::nullopt : std::optional<QString>(payload));
    }
    if (controllers.isEmpty())
        throw ProfileShareException(ProfileShareProblem::incomplete);

    ProfileShare share;
    share.name = name;
    share.controllers = controllers;
    return share;
}

// Hashing the count is enough for equal shares to hash alike; shares with equally many controllers
// under one name collide and are separated by operator==.
size_t qHash(const ProfileShare &share, size_t seed) {
    return qHashMulti(seed, share.name, share.controllers.size());
}
