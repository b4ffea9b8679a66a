// The answers as JSON values: the client reads its answers with the readers of answer_reader.h;
// these give the same lists as parsed values, for code that wants the JSON itself.
#include "api/unifi_client.h"
#include "models/json_reader.h"

std::optional<Json> UnifiClient::_decodeBody(const HttpResponse &response) {
    _ensureOk(response);
    const QByteArray utf8 = response.utf8();
    if (utf8.trimmed().isEmpty())
        return std::nullopt;
    return json::read(utf8);
}

const Json *UnifiClient::_listField(const Json &object) {
    if (!object.is_object())
        return nullptr;
    for (const char *key : {"data", "vouchers"}) {
        const auto it = object.find(key);
        if (it != object.end() && it->is_array())
            return &*it;
    }
    for (const auto &member : object.items()) {
        if (member.value().is_array())
            return &member.value();
    }
    return nullptr;
}

std::vector<Json> UnifiClient::_objectsOf(Json value, bool requireObjects) {
    Json *list = &value;
    if (value.is_object()) {
        list = const_cast<Json *>(_listField(value));
        if (!list)
            return {};
    }
    std::vector<Json> out;
    if (!list->is_array())
        return out;
    out.reserve(list->size());
    for (Json &element : *list) {
        if (element.is_object())
            out.push_back(std::move(element));
    }
    // Stray values beside records are dropped, but a list of nothing but other values is not a
    // list of records: reading it as empty would show a broken answer as an empty site.
    if (requireObjects && out.empty() && !list->empty())
        throw FormatException(QStringLiteral("The answer's list holds no objects"));
    return out;
}

std::vector<Json> UnifiClient::_decodeList(const HttpResponse &response, bool requireObjects) {
    auto body = _decodeBody(response);
    if (!body)
        return {};
    return _objectsOf(std::move(*body), requireObjects);
}
