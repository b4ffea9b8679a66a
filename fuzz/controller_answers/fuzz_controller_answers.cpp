// The bodies of controller answers, read as the client reads them. The first byte chooses the
// answer (low bits) and its Content-Type (high bits); the rest is the body. Each answer is also read
// as a JSON value with the records' fromJson: the two readers must agree on every record and on
// every failure, else the target stops.
#include "api/unifi_client.h"
#include "fuzz_support.h"
#include "models/json_reader.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The first input byte modulo count picks the kind, so count has to stay last. Adding or
// reordering enumerators changes what the first byte of an already saved input stands for.
enum class Answer { sites, vouchers, created, wifi, classicWifi, proxyInfo, error, count };

// Bits 4 and 5 of the first byte choose the entry: 0x20 shifted right by 4 is 2, the ISO-8859-1
// one. The charsets differ so that the same body bytes reach the readers through different text
// decodings.
const QByteArray contentTypes[] = {"application/json", "application/json; charset=utf-8",
                                   "text/html; charset=iso-8859-1", "application/json; charset=utf-16"};

// Turns a result or a documented exception into one string, so that success and failure are
// compared alike. The prefix keeps the two exception types apart even when their messages match.
// Other exceptions pass through and end the target as a crash.
template <typename Read> QString outcome(Read &&read) {
    try {
        return read();
    } catch (const FormatException &e) {
        return QStringLiteral("FormatException: ") + e.message;
    } catch (const UnifiException &e) {
        return QStringLiteral("UnifiException: ") + e.message;
    }
}

// A present value starts with a quote and an absent one is a bare dash. An empty string, a missing
// one and the text "-" therefore give three different results.
QString text(const std::optional<QString> &value) { return value ? QLatin1Char('"') + *value : QStringLiteral("-"); }
QString text(const std::optional<qint64> &value) { return value ? QString::number(*value) : QStringLiteral("-"); }
// The time spec is appended as a number, so two readers that agree on the clock reading but not on
// whether it is UTC or local time still differ.
QString text(const std::optional<QDateTime> &value) {
    return value ? value->toString(Qt::ISODateWithMs) + QString::number(int(value->timeSpec())) : QStringLiteral("-");
}
// A field left out here is left out of the comparison, so a new member of the record has to be
// added to this list as well.
QString text(const Voucher &v) {
    return QStringList{v.id, v.code, text(v.name), text(v.timeLimitMinutes), text(v.authorizedGuestLimit),
                       text(v.authorizedGuestCount), QString::number(v.expired), text(v.expiresAt),
                       text(v.createdAt)}
        .join(QLatin1Char('|'));
}
QString text(const Site &s) { return s.id + QLatin1Char('|') + s.name + QLatin1Char('|') + text(s.internalReference); }
QString text(const WifiNetwork &n) {
    return n.id + QLatin1Char('|') + n.name + QLatin1Char('|') + text(n.password) + QString::number(n.guest);
}
// The summary is derived from the other fields but compared too, which also runs it on hostile
// values.
QString text(const std::optional<ProxyInfo> &info) {
    return info ? info->token + QLatin1Char('|') + info->sites.join(QLatin1Char(',')) + QLatin1Char('|') +
                      info->scopes.join(QLatin1Char(',')) + QLatin1Char('|') + text(info->maxVouchersPerRequest) +
                      info->summary()
                : QStringLiteral("-");
}
// Keeps the order of the records, so a different order counts as a disagreement. The text
// overloads must be declared above this template, because lookup from its definition is what finds
// them in the unnamed namespace.
template <typename List> QString texts(const List &records) {
    QStringList out;
    for (const auto &record : records)
        out.append(text(record));
    return out.join(QLatin1Char(';'));
}

// The reference side of a comparison: decodes the list to JSON values, then builds the records one
// by one with fromJson. Exceptions are left for outcome to turn into text.
template <typename Record> QString fromJsonValues(const HttpResponse &response, bool requireObjects = true) {
    QList<Record> records;
    for (const Json &object : UnifiClient::_decodeList(response, requireObjects))
        records.append(Record::fromJson(object));
    return texts(records);
}

// Aborting is what makes libFuzzer report the input and keep it; both texts are printed first to
// show where the readers part.
void agree(const QString &answerReader, const QString &jsonValues) {
    if (answerReader == jsonValues)
        return;
    std::fprintf(stderr, "readers disagree:\n  answer reader: %s\n  JSON values:   %s\n", qPrintable(answerReader),
                 qPrintable(jsonValues));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    // Example: byte 27 gives 27 % 7 = 6, the error answer, with Content-Type entry (27 >> 4) % 4 =
    // 1 and status 400 + 27 = 427.
    const auto answer = Answer(data[0] % int(Answer::count));
    HttpResponse response;
    // The remainder lies between 0 and 103, so error statuses run from 400 to 503.
    response.statusCode = answer == Answer::error ? 400 + data[0] % 104 : 200;
    response.headers = {{"Content-Type", contentTypes[(data[0] >> 4) % std::size(contentTypes)]}};
    response.body = fuzz::bytes(data + 1, size - 1);
    switch (answer) {
    case Answer::sites:
        agree(outcome([&] {
                  const answer::SitePage page = UnifiClient::_decodeSitePage(response);
                  return texts(page.sites) + text(page.totalCount);
              }),
              outcome([&] {
                  auto body = UnifiClient::_decodeBody(response);
                  // No body must equal an empty page without a total: no site text followed by a
                  // dash is the same string as this lone dash.
                  if (!body)
                      return text(std::optional<qint64>());
                  // The total has to be read before the loop below moves the body away.
                  const auto total = body->is_object() ? json::integerAt(*body, "totalCount") : std::nullopt;
                  QList<Site> sites;
                  for (const Json &object : UnifiClient::_objectsOf(std::move(*body)))
                      sites.append(Site::fromJson(object));
                  return texts(sites) + text(total);
              }));
        break;
    case Answer::vouchers:
    case Answer::created: {
        // Both kinds use the same voucher readers and differ in this flag alone, which has to
        // reach both sides unchanged.
        const bool requireObjects = answer == Answer::vouchers;
        agree(outcome([&] { return texts(UnifiClient::_decodeVouchers(response, requireObjects)); }),
              outcome([&] { return fromJsonValues<Voucher>(response, requireObjects); }));
        break;
    }
    case Answer::wifi:
        agree(outcome([&] { return texts(UnifiClient::_decodeWifiNetworks(response)); }),
              outcome([&] { return fromJsonValues<WifiNetwork>(response); }));
        break;
    case Answer::classicWifi:
        agree(outcome([&] { return texts(UnifiClient::_decodeWifiNetworks(response, true)); }),
              outcome([&] {
                  QList<WifiNetwork> networks;
                  for (const Json &object : UnifiClient::_decodeList(response)) {
                      const auto enabled = object.find("enabled");
                      // A network is dropped only when enabled is the boolean false; a missing or
                      // non-boolean value keeps it. The reader called with true above has to
                      // follow the same rule.
                      if (enabled == object.end() || !enabled->is_boolean() || enabled->get<bool>())
                          networks.append(WifiNetwork::fromJson(object));
                  }
                  return texts(networks);
              }));
        agree(outcome([&] {
                  QStringList out;
                  for (const answer::ClassicSite &site : UnifiClient::_decodeClassicSites(response))
                      out.append(text(site.id) + text(site.name) + text(site.desc));
                  return out.join(QLatin1Char(';'));
              }),
              outcome([&] {
                  QStringList out;
                  for (const Json &site : UnifiClient::_decodeList(response))
                      out.append(text(json::optTextAt(site, "_id")) + text(json::optTextAt(site, "name")) +
                                 text(json::optTextAt(site, "desc")));
                  return out.join(QLatin1Char(';'));
              }));
        break;
    case Answer::proxyInfo:
        // The text is decoded by its charset first and handed over as UTF-8, so both readers start
        // from the same characters.
        agree(outcome([&] { return text(answer::proxyInfo(response.text().toUtf8())); }), outcome([&] {
                  const Json body = json::read(response.text());
                  return text(body.is_object() ? ProxyInfo::fromJson(body) : std::nullopt);
              }));
        break;
    case Answer::error:
    // The modulo cannot yield count; the label is here so that the switch names each enumerator.
    case Answer::count:
        (void)UnifiClient::_errorMessage(response);
        agree(outcome([&] { return text(answer::message(response.text().toUtf8())); }), outcome([&] {
                  const Json body = json::read(response.text());
                  return text(body.is_object() ? json::optTextAt(body, "message") : std::nullopt);
              }));
        break;
    }
    return 0;
}
