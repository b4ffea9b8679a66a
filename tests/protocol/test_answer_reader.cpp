// The answer readers against the JSON-value readers: every answer shape, fed the same bodies, must
// give the same records (every field) or the same failure (type and message).
#include "api/answer_reader.h"
#include "api/unifi_client.h"
#include "models/json_reader.h"
#include "sim_controller.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Reads one HTTP answer in two independent ways and compares the results as text. A Shape picks
// what the answer is taken to be; readWithJsonValues builds the records through parsed Json
// values, readWithAnswerReaders through the answer readers, and the describe and opt helpers
// flatten both to the same notation. Failures become text too, so accepting and refusing are
// compared like values. The inputs come from the fixed table in bodies() and from random edits
// made by mutated(). A new shape needs an entry in the shapes table and a case in both switches,
// since two empty results would compare equal.
enum class Shape { vouchers, created, sites, wifi, classicWifi, classicSites, proxyInfo, errorBody, csrf };
// The tests loop over this table and not over the enum, so a shape left out here is not tested.
// The names become part of the row names and failure messages.
const std::pair<Shape, const char *> shapes[] = {
    {Shape::vouchers, "vouchers"},         {Shape::created, "created"},
    {Shape::sites, "sites"},               {Shape::wifi, "wifi"},
    {Shape::classicWifi, "classic wifi"},  {Shape::classicSites, "classic sites"},
    {Shape::proxyInfo, "proxy info"},      {Shape::errorBody, "error body"},
    {Shape::csrf, "csrf token"},
};

// The content type matters as much as the bytes: the same body under another charset can become
// another text, or stop being valid JSON.
HttpResponse response(const QByteArray &body, const QByteArray &contentType = "application/json") {
    HttpResponse r;
    r.statusCode = 200;
    r.body = body;
    r.headers.append({"Content-Type", contentType});
    return r;
}

// Quotes keep a present text apart from an absent one: an empty text gives two quotes, no text
// gives a bare dash, and a text that is itself a dash gives a quoted dash.
QString opt(const std::optional<QString> &text) { return text ? QLatin1Char('"') + *text + QLatin1Char('"') : "-"; }
QString opt(const std::optional<qint64> &n) { return n ? QString::number(*n) : QStringLiteral("-"); }
// A date that is present but invalid formats as an empty text before the slash, so it still
// differs from the dash of an absent date.
QString opt(const std::optional<QDateTime> &dt) {
    if (!dt)
        return QStringLiteral("-");
    // The time specification is added as a number so that two dates with the same clock reading
    // but different kinds of time (UTC, local, fixed offset) do not pass as equal.
    return dt->toString(Qt::ISODateWithMs) + QLatin1Char('/') + QString::number(int(dt->timeSpec()));
}

// Both readers' vouchers pass through here, so a field missing from this list could differ between
// them unnoticed. A field added to Voucher belongs here too.
QString describe(const Voucher &v) {
    return QStringList{v.id, v.code, opt(v.name), opt(v.timeLimitMinutes), opt(v.authorizedGuestLimit),
                       opt(v.authorizedGuestCount), v.expired ? "expired" : "valid", opt(v.expiresAt),
                       opt(v.createdAt)}
        .join(QLatin1Char('|'));
}
QString describe(const Site &s) { return s.id + '|' + s.name + '|' + opt(s.internalReference); }
// Guest and manual are written at fixed positions, so a flag set on the wrong member shows up as a
// different text.
QString describe(const WifiNetwork &n) {
    return QStringList{n.id, n.name, opt(n.password), n.guest ? "guest" : "-", n.manual ? "manual" : "-"}.join('|');
}
// The leading count keeps an empty list ("0: ") apart from a list holding one record, and settles
// cases where a name contains the separator itself.
template <typename List> QString describeAll(const List &records) {
    QStringList out;
    for (const auto &record : records)
        out.append(describe(record));
    return QString::number(out.size()) + QStringLiteral(": ") + out.join(QStringLiteral("; "));
}
// Absence gets its own words, because a description whose members are all empty is still a
// recognised proxy and must not compare equal to none.
QString describe(const std::optional<ProxyInfo> &info) {
    if (!info)
        return QStringLiteral("no proxy");
    return QStringList{info->token, info->sites.join(','), info->scopes.join(','), opt(info->maxVouchersPerRequest)}
        .join('|');
}

// Turns the two expected failure types into text with the type in front, so the same message under
// a different type still counts as a difference. Any other exception passes through and fails the
// test instead of being compared.
template <typename Read> QString outcome(Read &&read) {
    try {
        return read();
    } catch (const FormatException &e) {
        return QStringLiteral("FormatException: ") + e.message;
    } catch (const UnifiException &e) {
        return QStringLiteral("UnifiException: ") + e.message;
    }
}

/** The object members' answers as the client read them before: parse, then read the value. */
Json parsedObject(const QByteArray &utf8) { return json::read(utf8); }

// The reference side: it builds whole Json values first and then picks the members out of them.
// Its output format must stay identical to that of readWithAnswerReaders, down to the separators.
QString readWithJsonValues(Shape shape, const HttpResponse &r) {
    return outcome([&]() -> QString {
        switch (shape) {
        case Shape::vouchers:
        case Shape::created: {
            QList<Voucher> out;
            // The second argument is true for a voucher listing and false for a creation answer.
            // The other side hands the same flag to _decodeVouchers; the two must agree or the
            // comparison is between different readings.
            for (const Json &object : UnifiClient::_decodeList(r, shape == Shape::vouchers))
                out.append(Voucher::fromJson(object));
            return describeAll(out);
        }
        case Shape::sites: {
            // An answer without a body counts as an empty list with no total, not as a failure, so
            // the site page reader has to return the same.
            auto body = UnifiClient::_decodeBody(r);
            if (!body)
                return describeAll(QList<Site>()) + QStringLiteral(" total -");
            // The total has to be read before the body is moved into _objectsOf below. A bare
            // array has no members, hence no total.
            const auto total = body->is_object() ? json::integerAt(*body, "totalCount") : std::nullopt;
            QList<Site> out;
            for (const Json &object : UnifiClient::_objectsOf(std::move(*body)))
                out.append(Site::fromJson(object));
            return describeAll(out) + QStringLiteral(" total ") + opt(total);
        }
        case Shape::wifi:
        case Shape::classicWifi: {
            QList<WifiNetwork> out;
            for (const Json &object : UnifiClient::_decodeList(r)) {
                // Only the boolean false drops a classic network; a missing, null or text value
                // keeps it. In the "classic" body, c2 has "enabled":false, so it is skipped for
                // classicWifi but goes on to WifiNetwork::fromJson for wifi. Checking for end()
                // first keeps the iterator from being dereferenced when the member is missing.
                const auto enabled = object.find("enabled");
                if (shape == Shape::classicWifi && enabled != object.end() && enabled->is_boolean() &&
                    !enabled->get<bool>())
                    continue;
                out.append(WifiNetwork::fromJson(object));
            }
            return describeAll(out);
        }
        case Shape::classicSites: {
            QStringList out;
            // An object without any of the three members still adds an entry of three dashes, so
            // both sides must also agree on how many objects the list held.
            for (const Json &object : UnifiClient::_decodeList(r))
                out.append(opt(json::optTextAt(object, "_id")) + '|' + opt(json::optTextAt(object, "name")) + '|' +
                           opt(json::optTextAt(object, "desc")));
            return out.join(';');
        }
        case Shape::proxyInfo: {
            // The body is first decoded by its charset and then turned into UTF-8, the same bytes
            // that answer::proxyInfo receives. A root that is valid JSON but not an object means
            // no proxy, while broken text throws.
            const Json body = parsedObject(r.text().toUtf8());
            return describe(body.is_object() ? ProxyInfo::fromJson(body) : std::nullopt);
        }
        case Shape::errorBody:
        case Shape::csrf: {
            // These two shapes differ only in the member they look up. A list or a number as the
            // root gives an absent text rather than a failure.
            const Json body = parsedObject(r.text().toUtf8());
            return opt(body.is_object() ? json::optTextAt(body, shape == Shape::csrf ? "csrfToken" : "message")
                                        : std::nullopt);
        }
        }
        // Reached only by a value outside the enum, as each case above returns or throws.
        return {};
    });
}

// The side under test. Here the records come straight from the decoders, with no Json value built
// in this function, and are printed in the notation of readWithJsonValues.
QString readWithAnswerReaders(Shape shape, const HttpResponse &r) {
    return outcome([&]() -> QString {
        switch (shape) {
        case Shape::vouchers:
        case Shape::created:
            return describeAll(UnifiClient::_decodeVouchers(r, shape == Shape::vouchers));
        case Shape::sites: {
            const answer::SitePage page = UnifiClient::_decodeSitePage(r);
            return describeAll(page.sites) + QStringLiteral(" total ") + opt(page.totalCount);
        }
        case Shape::wifi:
        case Shape::classicWifi:
            // Skipping disabled networks is the decoder's work here, asked for by the flag; the
            // reference side does it in its own loop.
            return describeAll(UnifiClient::_decodeWifiNetworks(r, shape == Shape::classicWifi));
        case Shape::classicSites: {
            QStringList out;
            for (const answer::ClassicSite &site : UnifiClient::_decodeClassicSites(r))
                out.append(opt(site.id) + '|' + opt(site.name) + '|' + opt(site.desc));
            return out.join(';');
        }
        case Shape::proxyInfo:
            return describe(answer::proxyInfo(r.text().toUtf8()));
        case Shape::errorBody:
            return opt(answer::message(r.text().toUtf8()));
        case Shape::csrf:
            return opt(answer::csrfToken(r.text().toUtf8()));
        }
        return {};
    });
}

// Depth counts the brackets around the inner text: depth 2 gives [[1]]. Whatever encloses the
// result, and any object or list inside it, adds its own levels to that.
QByteArray nestedArrays(int depth, const QByteArray &inner = "1") {
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}

/** A voucher page as the simulated controller sends it. */
QByteArray simulatedVoucherPage(int count) {
    SimController sim;
    const QString site = sim.siteIds().first();
    sim.generateVouchers(site, count);
    Json body = Json::object();
    // The paging members stand before the list, so a reader has to pass over or note them before
    // it meets the first voucher.
    body["offset"] = 0;
    body["limit"] = 1000;
    body["count"] = count;
    body["totalCount"] = count;
    body["data"] = Json::array();
    for (const Json &v : sim.vouchers(site))
        body["data"].push_back(v);
    return json::dump(body);
}

/**
 * Vouchers whose dates, in the controllers' form, fall around every rule of the calendar (leap
 * years of the centuries, month ends, the first and last years), valid or not.
 */
QByteArray calendarDates() {
    QByteArray out = "[";
    // Pads to two digits, so 5 becomes "05". Without the padding, most of the dates would be
    // refused for their form before any calendar rule was tried.
    const auto two = [](int n) { return QByteArray::number(n).rightJustified(2, '0'); };
    for (const int year :
         {1, 4, 99, 100, 400, 1582, 1600, 1700, 1900, 1969, 1970, 2000, 2023, 2024, 2100, 2400, 9999}) {
        // Months 0 and 13 lie just outside the valid range, as do days 0 and 32. Together 17
        // years, 14 months and 7 days give 1666 objects. February 29 is the telling case: it
        // exists in 2000 and 2400 but not in 1900 or 2100.
        for (int month = 0; month <= 13; ++month) {
            for (const int day : {0, 1, 28, 29, 30, 31, 32}) {
                const QByteArray date =
                    QByteArray::number(year).rightJustified(4, '0') + '-' + two(month) + '-' + two(day);
                // The same date is used at the last second of the day and at midnight, so both
                // ends of a day are read.
                out += R"({"createdAt":")" + date + R"(T23:59:59Z","expiresAt":")" + date +
                       R"(T00:00:00Z"},)";
            }
        }
    }
    // The date here is a valid one, so only the hour, minute or second can make a difference: each
    // is taken one past its usual range in turn, then all at once.
    for (const char *time : {"24:00:00", "23:60:00", "23:59:60", "99:99:99"})
        out += R"({"createdAt":"2024-05-01T)" + QByteArray(time) + R"(Z"},)";
    // Drops the comma after the last object. Left in, it would make the whole body invalid JSON,
    // and both sides would agree on a failure without reading a single date.
    out.chop(1);
    return out + "]";
}

/** A non-ASCII letter in texts at each place around the reader's blocks of 16 bytes. */
QByteArray nonAsciiTexts() {
    // One letter of two bytes in UTF-8, so it can be split by a block boundary.
    const QByteArray letter = "\xc3\xa9";
    QByteArray out = "[";
    // Offsets count from the start of the text. At 15 the letter takes bytes 15 and 16, the last
    // of one block and the first of the next; 31 does the same one block later. At 0 the code is
    // an empty text.
    for (const int at : {0, 1, 14, 15, 16, 17, 30, 31, 32, 33, 40}) {
        QByteArray text(44, 'a');
        text.insert(at, letter);
        // The code stops before the letter, and another one stands just past its closing quote.
        out += "{\"id\":\"" + text + "\",\"name\":\"" + text + "\",\"code\":\"" + text.left(at) +
               "\",\"x\":\"" + letter + "\"},";
    }
    out.chop(1);
    return out + "]";
}

/** Objects whose keys change order, repeat, come escaped, long, or many. */
QByteArray keysInChangingOrders() {
    // Forty members that no reader asks for come before the id, which must still be found after
    // them. The object is used twice in a row below, so the same long run of keys also comes round
    // again.
    QByteArray many = "{";
    for (int i = 0; i < 40; ++i)
        many += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ',';
    many += R"("id":"after many"})";
    return R"([{"id":"1","code":"a","name":"n"},{"code":"b","name":"m","id":"2"},)"
           R"({"idx":"3","id":"4","i":"5"},{"\u0069d":"6","code":"c"},)"
           R"({"id":"7","codes":"x","code":"d","cod":"y"},{"":1,"id":"8"},{"":2,"id":"9"},)"
           R"({"co\"de":"q","code":"e","id":"10"},{"aKeyLongerThanThirtyTwoBytesOfText":"z","id":"11"},)"
           R"({"aKeyLongerThanThirtyTwoBytesOfText":"z","id":"12","code":null,"code":"f"},)" +
           many + "," + many + R"(,{"id":"13","code":"g","name":"o"}])";
}

/** Answers of every kind: the controllers' own forms, lenient readings, and broken texts. */
QList<std::pair<const char *, QByteArray>> bodies() {
    // Besides the members that describe prints, this carries some that it does not, such as the
    // rate limits, which have to be passed over without disturbing their neighbours.
    const QByteArray voucher =
        R"({"id":"4f1c2a8e-54b5-4a39-9c1b-6f0e7ab2a001","code":"0123456789","name":"Day pass",)"
        R"("timeLimitMinutes":1440,"authorizedGuestLimit":1,"authorizedGuestCount":0,"expired":false,)"
        R"("createdAt":"2024-05-01T10:00:00Z","activatedAt":"2024-05-01T11:00:00Z","expiresAt":"2024-05-02T11:00:00Z",)"
        R"("dataUsageLimitMBytes":2048,"rxRateLimitKbps":10000,"txRateLimitKbps":2000})";
    // Bodies containing a zero byte state their length, because a plain literal would end at that
    // byte: the first has 21 bytes of JSON, the zero, a bracket and 0xff, making 24. In the
    // nesting cases the wrapping counts as well: outer object, data list and record are three
    // levels, so 61 arrays inside reach 64 and 62 arrays reach 65.
    return {
        // The controllers' forms.
        {"simulated page", simulatedVoucherPage(60)},
        {"paged", R"({"offset":0,"limit":1000,"count":1,"totalCount":1,"data":[)" + voucher + "]}"},
        {"bare array", "[" + voucher + "," + voucher + "]"},
        {"creation answer", R"({"vouchers":[)" + voucher + "]}"},
        {"classic", R"({"meta":{"rc":"ok"},"data":[{"_id":"c1","name":"default","desc":"Main"},{"_id":"c2",)"
                    R"("name":"x","desc":"Bar","enabled":false,"x_passphrase":"pw","is_guest":true}]})"},
        {"sites page", R"({"offset":0,"limit":200,"count":2,"totalCount":"12","data":[{"id":"s1","name":"Main",)"
                       R"("internalReference":"default"},{"id":"s2","internalReference":"","desc":"Desc"}]})"},
        {"wifi list", R"({"data":[{"id":"w1","name":"Lobby","ssid":"L","password":"pw","isGuest":true},)"
                      R"({"_id":"w2","ssid":"Staff","x_passphrase":"","is_guest":"true","enabled":null}]})"},
        {"proxy description",
         R"({"service":"zedaz-odeduri-zured","token":"t1","sites":["a",1,null,{"x":[1,2.5]}],)"
         R"("scopes":["vouchers:create"],"limits":{"maxVouchersPerRequest":"5","maxVouchersPerRequest":7}})"},
        {"proxy, other service", R"({"service":"other","token":"t"})"},
        {"proxy, sites not a list", R"({"service":"zedaz-odeduri-zured","sites":"*"})"},
        {"proxy, no limits object", R"({"service":"zedaz-odeduri-zured","token":null,"limits":[5]})"},
        {"messages", R"({"message":"Invalid API key","csrfToken":"c5rf"})"},
        {"null members", R"({"message":null,"csrfToken":null,"data":[{"id":null,"_id":null,"code":null}]})"},
        {"members of other kinds",
         R"({"message":42,"csrfToken":{"b":[true,null],"a":-0.5},"data":[{"id":123,"code":{"b":1,"a":[1,2.5,"x"]},)"
         R"("name":true,"_id":false,"ssid":[],"x_passphrase":1e2,"internalReference":{}}]})"},

        // Numbers, as numbers and as text.
        {"integers", R"([{"timeLimitMinutes":"480","authorizedGuestLimit":" 7 ","authorizedGuestCount":"+5"},)"
                     R"({"timeLimitMinutes":"-3","authorizedGuestLimit":"1h","authorizedGuestCount":60.5},)"
                     R"({"timeLimitMinutes":6e1,"authorizedGuestLimit":-0,"authorizedGuestCount":1E2},)"
                     R"({"timeLimitMinutes":"","authorizedGuestLimit":true,"authorizedGuestCount":[60]}])"},
        {"integer limits", R"([{"timeLimitMinutes":18446744073709551615,"authorizedGuestLimit":9223372036854775808,)"
                           R"("authorizedGuestCount":-9223372036854775809,"code":123456789012345678901234567890},)"
                           R"({"timeLimitMinutes":"99999999999999999999","id":1e-400,"code":0.1,"name":-1.5e-7}])"},
        {"expired", R"([{"expired":true},{"expired":1},{"expired":"true"},{"expired":null},{}])"},
        {"calendar", calendarDates()},
        {"dates", R"([{"createdAt":"2024-05-01","expiresAt":"2024-05-01T10:00"},)"
                  R"({"createdAt":"2024-05-01T10:00:00.123456Z","expiresAt":"2024-05-01 10:00:00+0130"},)"
                  R"({"createdAt":"2024-13-01T10:00:00Z","expiresAt":"garbage"},)"
                  R"({"createdAt":1714557600,"expiresAt":null},{"createdAt":" 2024-05-01T10:00:00Z "},)"
                  R"({"createdAt":"202~-05-01T10:00:00Z","expiresAt":"-024-05-01T10:00:00Z"},)"
                  R"({"createdAt":"0000-05-01T10:00:00Z","expiresAt":"2024-02-30T10:00:00Z"}])"},
        {"text", "[{\"name\":\"caf\xc3\xa9 \\u00e9 \\ud83d\\ude00 \\\"q\\\" \\\\ \\/ \\b\\f\\n\\r\\t \\u0000\"}]"},
        {"escaped keys", R"([{"\u0069d":"escaped","na\u006de":"n"}])"},
        {"keys in changing orders", keysInChangingOrders()},
        {"non-ASCII at every place", nonAsciiTexts()},
        {"byte order mark", "\xEF\xBB\xBF[{\"id\":\"bom\"}]"},
        {"zero byte ends the text", QByteArray("{\"data\":[{\"id\":\"a\"}]}\0[\xff", 24)},
        {"zero byte after a number", QByteArray("[{\"timeLimitMinutes\":60}]\0", 26)},
        {"zero byte inside the list", QByteArray("[{\"id\":\"a\"},\0]", 14)},
        {"zero byte in a string", QByteArray("[{\"id\":\"a\0\"}]", 13)},
        {"white space", " \r\n\t{ \"data\" : [ { \"id\" : \"a\" , \"expired\" : true } , 1 ] , \"x\" : null } \n"},

        // Which list, and repeated members.
        {"repeated member", R"([{"id":"first","id":"second","code":"c","code":null}])"},
        {"repeated list member", R"({"data":5,"data":[{"id":"last"}]})"},
        {"data list replaced by a later one", R"({"data":[{"id":"1"}],"totalCount":2,"data":[{"id":"2"}]})"},
        {"data list replaced by text", R"({"data":[{"id":"1"}],"data":"none","vouchers":[{"id":"v"}]})"},
        {"broken list before data", R"({"x":[1,],"data":[{"id":"a"}]})"},
        {"list replaced by a later member", R"({"a":[{"id":"1"}],"b":[{"id":"2"}],"a":7})"},
        {"first list keeps its place", R"({"a":[{"id":"1"}],"b":[{"id":"2"}],"a":[{"id":"3"}]})"},
        {"data before vouchers", R"({"vouchers":[{"id":"v"}],"data":[{"id":"d"}]})"},
        {"data not a list", R"({"data":{"x":1}})"},
        {"first list in order", R"({"z":{"x":1},"b":[{"id":"1"}],"a":[{"id":"2"}]})"},
        {"no list", R"({"x":1})"},
        {"empty object", "{}"},
        {"empty list", "[]"},
        {"values only", "[1,\"a\",null,[{}]]"},
        {"wrapped values only", R"({"data":[1,2]})"},
        {"number", "42"},
        {"text root", "\"text\""},
        {"literal root", "true"},
        {"blank", " \n\t "},
        {"total repeated", R"({"totalCount":3,"data":[],"totalCount":null})"},

        // Broken texts.
        {"html", "<html>"},
        {"empty", ""},
        {"unclosed", "{"},
        {"unclosed list", R"({"data":[{"id":"a"})"},
        {"trailing comma", "[1,]"},
        {"trailing comma in object", R"([{"id":"a",}])"},
        {"missing comma", "[1 2]"},
        {"missing colon", R"({"a" 1})"},
        {"double colon", R"({"data":[],"a":1:2})"},
        {"colon after a read text", R"([{"id":"a":"b"}])"},
        {"colon after an unread text", R"([{"other":"a":1,"id":"b"}])"},
        {"bad literal", "[tru]"},
        {"long literal", R"([{"expired":truex}])"},
        {"bad null", R"({"data":[nulll]})"},
        {"leading zero", R"([{"timeLimitMinutes":01}])"},
        {"lone minus", "[-]"},
        {"bare point", "[1.]"},
        {"leading point", "[.5]"},
        {"plus sign", "[+1]"},
        {"huge number", R"([{"timeLimitMinutes":1e400}])"},
        {"huge negative number", R"({"data":[],"x":-1e400})"},
        {"bad escape", R"([{"name":"\x"}])"},
        {"lone high surrogate", R"([{"name":"\ud800"}])"},
        {"lone low surrogate", R"([{"x":"\udc00x"}])"},
        {"bad hex", R"([{"x":"\u12G4"}])"},
        {"control character", "[{\"name\":\"a\x01\"}]"},
        {"trailing text", R"({"data":[]} x)"},
        {"trailing bracket", "[1]]"},
        {"trailing value", R"({"data":[{"id":"a"}]}{"data":[]})"},
        {"wrong closer", R"({"data":[{"id":"a"}}})"},
        {"key not text", R"({1:2})"},
        {"invalid UTF-8", "[{\"name\":\"caf\xe9\"}]"},
        {"invalid UTF-8 outside text", "[1,\xff]"},
        {"broken after the list", R"({"data":[{"id":"a"}],"x":[1,}])"},
        {"broken inside a read member", R"([{"id":{"a":[1,}}])"},

        // Nesting.
        {"64 levels", nestedArrays(64)},
        {"65 levels", nestedArrays(65)},
        {"64 levels in a voucher", "{\"data\":[{\"x\":" + nestedArrays(61) + "}]}"},
        {"65 levels in a voucher", "{\"data\":[{\"x\":" + nestedArrays(62) + "}]}"},
        {"65 levels in a read member", "{\"data\":[{\"id\":" + nestedArrays(62) + ",\"name\":\"n\"}]}"},
        {"64 levels in a read member", "{\"data\":[{\"message\":" + nestedArrays(61) + "}]}"},
        {"65 levels beside the list", "{\"data\":[],\"x\":" + nestedArrays(64) + "}"},
        {"65 levels in an object", "{\"message\":" + nestedArrays(63, "{\"a\":{}}") + "}"},
        {"deep and broken later", nestedArrays(100) + ",,"},
        {"broken and deep later", "[[,]," + nestedArrays(100) + "]"},
        {"200,000 levels", QByteArray(200000, '[')},
    };
}

/** A byte changed, dropped, doubled or inserted: texts that are nearly JSON. */
QByteArray mutated(QByteArray body, QRandomGenerator &random) {
    // Holds JSON's punctuation, digits and the letters of its literals, plus a control character
    // and two bytes that are invalid UTF-8 on their own. The zero byte is appended separately
    // because the literal would end there.
    static const QByteArray alphabet = "{}[],:\"\\ 0123456789-+.eEtrufalsn\x01\xc3\xa9" + QByteArray(1, '\0');
    // One to three edits, few enough that many texts stay close to valid JSON.
    const int edits = 1 + random.bounded(3);
    // Removals can empty a short body, and there would be no position left to pick, so the loop
    // stops then.
    for (int i = 0; i < edits && !body.isEmpty(); ++i) {
        const qsizetype at = random.bounded(int(body.size()));
        // Drawn even for the edits that do not use it. Changing the number or order of the draws
        // changes every later text made from the same seed.
        const char c = alphabet[random.bounded(int(alphabet.size()))];
        switch (random.bounded(4)) {
        case 0:
            body[at] = c;
            break;
        case 1:
            body.remove(at, 1);
            break;
        case 2:
            // Repeats up to seven bytes in place, such as a bracket or part of a key. A drawn
            // length of 0 leaves the body as it was.
            body.insert(at, body.mid(at, random.bounded(8)));
            break;
        default:
            body.insert(at, c);
            break;
        }
    }
    return body;
}

} // namespace

class TestAnswerReader : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls this first and runs readsLikeJsonValues once per row. The column names and
    // types must match the QFETCH lines there; the shape travels as an int and is cast back.
    void readsLikeJsonValues_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        for (const auto &[name, body] : bodies()) {
            // Every body is read as every shape, including those it was not written for, since an
            // answer of the wrong kind must be treated alike too.
            for (const auto &[shape, shapeName] : shapes)
                QTest::addRow("%s: %s", shapeName, name) << int(shape) << body << QByteArray("application/json");
        }
        // Bodies in another charset are read as their text.
        const QByteArray latin = "[{\"name\":\"caf\xe9\",\"message\":\"\xe9\"}]";
        // In the latin-1 body the byte 0xe9 is a whole letter but is not valid UTF-8, so the
        // declared charset decides whether it can be read. The UTF-16 body is "[{}]" in 8 bytes,
        // its length given because every second byte is zero.
        for (const auto &[shape, shapeName] : shapes) {
            QTest::addRow("%s: latin-1", shapeName)
                << int(shape) << latin << QByteArray("application/json; charset=latin1");
            QTest::addRow("%s: utf-16", shapeName)
                << int(shape) << QByteArray("[\0{\0}\0]\0", 8) << QByteArray("application/json; charset=utf-16le");
            QTest::addRow("%s: html page", shapeName) << int(shape) << latin << QByteArray("text/html");
        }
    }
    void readsLikeJsonValues() {
        QFETCH(int, shape);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        const HttpResponse r = response(body, contentType);
        // The reference reading is the second argument, which Qt Test prints as the expected
        // value.
        QCOMPARE(readWithAnswerReaders(Shape(shape), r), readWithJsonValues(Shape(shape), r));
    }

    /** Near-JSON texts made from the bodies above: the readers accept and refuse the same ones. */
    void mutatedAnswersReadAlike() {
        // The fixed seed produces the same texts on every run, so a failure can be repeated.
        // Adding or changing a body above shifts which texts are drawn.
        QRandomGenerator random(20);
        QList<QByteArray> seeds;
        for (const auto &[name, body] : bodies()) {
            // Leaves out the large bodies, among them the calendar dates and the 200,000 brackets,
            // as each seed may be copied and read many times over.
            if (body.size() < 4000)
                seeds.append(body);
        }
        int refused = 0;
        // The closing check needs more than 600 and fewer than 5400 of these texts refused;
        // outside that, the edits would be testing almost only one outcome.
        const int count = 6000;
        for (int i = 0; i < count; ++i) {
            const QByteArray body = mutated(seeds[random.bounded(int(seeds.size()))], random);
            const HttpResponse r = response(body);
            // Counts by the plain parser, once per text, so the tally does not depend on a shape's
            // own reasons for refusing.
            refused += json::parse(body) ? 0 : 1;
            for (const auto &[shape, shapeName] : shapes) {
                const QString expected = readWithJsonValues(shape, r);
                const QString actual = readWithAnswerReaders(shape, r);
                // The first difference ends the test. The body is printed percent-encoded, so a
                // control or non-ASCII byte is visible (0xe9 as %E9) while the JSON punctuation
                // stays readable.
                if (actual != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 of %2:\n  answer reader: %3\n  JSON values:   %4")
                                         .arg(QLatin1String(shapeName), QString::fromLatin1(body.toPercentEncoding(
                                                                            " {}[],:\"-+.")),
                                              actual, expected)));
            }
        }
        // The texts fall on both sides of the line.
        QVERIFY2(refused > count / 10 && refused < count - count / 10, qPrintable(QString::number(refused)));
    }

    /**
     * The parser and buffer kept between answers grow with room as pages get longer and, given
     * back, are made anew for the next answer: every reading stays the JSON values' reading.
     */
    void keptMemoryGrowsAndIsMadeAnew() {
        // The order matters: a slightly longer page, then a much longer one, then a shorter one,
        // which would show anything left over from the 400 vouchers before it.
        const QList<QByteArray> pages{simulatedVoucherPage(40), simulatedVoucherPage(41), simulatedVoucherPage(400),
                                      simulatedVoucherPage(60)};
        // The second round starts after the memory was given back, so the same pages are read
        // again from a fresh start.
        for (int round = 0; round < 2; ++round) {
            for (const QByteArray &page : pages) {
                const HttpResponse r = response(page);
                QCOMPARE(readWithAnswerReaders(Shape::vouchers, r), readWithJsonValues(Shape::vouchers, r));
            }
            answer::releaseKeptMemory();
            // The second call finds nothing left to give back and must do no harm.
            answer::releaseKeptMemory();
        }
    }

    void garbledYearIsNoDate() {
        // A year with a stray character once read as the year 1 BC, a present but unusable time.
        const QList<Voucher> vouchers = UnifiClient::_decodeVouchers(
            response(R"([{"createdAt":"202~-05-01T10:00:00Z","expiresAt":"-024-05-01T10:00:00Z"}])"));
        // The voucher itself is kept although both its dates are unusable. This check also has to
        // come before the indexing below, as a failed QCOMPARE leaves the test.
        QCOMPARE(vouchers.size(), 1);
        // States the result outright instead of comparing the two readers, which would also agree
        // if both were wrong in the same way.
        QCOMPARE(vouchers[0].createdAt, std::nullopt);
        QCOMPARE(vouchers[0].expiresAt, std::nullopt);
    }

    void tooDeepIsTheNestingFailure() {
        // The message is json::read's, wherever in the answer the nesting is.
        const QString failure = readWithAnswerReaders(Shape::vouchers, response(nestedArrays(65)));
        // Pins the exact text, with 65 bare brackets being one level past the limit; the cases
        // below must fail with this same message.
        QCOMPARE(failure, QStringLiteral("FormatException: JSON nested deeper than 64 levels"));
        // Three enclosing levels and 62 arrays make 65, this time inside a member that the voucher
        // reader does not use.
        QCOMPARE(readWithAnswerReaders(Shape::vouchers,
                                       response("{\"data\":[{\"x\":" + nestedArrays(62) + "}]}")),
                 failure);
        // The message is complete before the deep member begins, yet the answer must still fail as
        // a whole rather than return the "m" already read. The object and 64 arrays make 65
        // levels.
        QCOMPARE(readWithAnswerReaders(Shape::errorBody, response("{\"message\":\"m\",\"x\":" + nestedArrays(64) + "}")),
                 failure);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAnswerReader)
#include "test_answer_reader.moc"
