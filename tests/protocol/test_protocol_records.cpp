// Address normalisation, record readers, response decoding and token readers: no network.
#include "api/unifi_client.h"
#include "models/controller_address.h"

#include <QTest>
#include <QTimeZone>

namespace {
// Shorthand for JSON literals written inside a test. Rows that carry their JSON in a QString
// column go through toStdString() and Json::parse directly instead.
Json parse(const char *text) {
    return Json::parse(text);
}

// Builds a reply by hand so the decoders run without a connection. The default content type
// matters: a body labelled application/json is read as UTF-8, so a test about another encoding has
// to pass its own type.
HttpResponse response(int status, QByteArray body, QByteArray contentType = "application/json") {
    HttpResponse r;
    r.statusCode = status;
    r.body = std::move(body);
    // An empty type means the header is absent, not present with an empty value. The "no type is
    // latin-1" row depends on that difference.
    if (!contentType.isEmpty())
        r.headers.append({"Content-Type", contentType});
    return r;
}
} // namespace

// Qt Test runs each private slot as a test. A slot with the suffix _data fills a table first, and
// the slot of the same name then runs once per row, fetching columns by name and type. The class
// has no fields, so no test depends on what another one left behind.
class TestProtocolRecords : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // In the rows that parse, base is root plus the fixed API path. Both columns are needed
    // because the root alone keeps the user's own path, while the base adds the API path after it.
    void normalize_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("base");
        QTest::newRow("bare ip") << "192.168.1.1"
                                 << "https://192.168.1.1"
                                 << "https://192.168.1.1/proxy/network/integration/v1";
        // Covers three clean-ups at once: outer blanks go, both trailing slashes go, and an
        // explicit http scheme and port survive. Only input without a scheme gets https.
        QTest::newRow("slashes and blanks") << "  http://192.168.1.20:8443//  "
                                            << "http://192.168.1.20:8443"
                                            << "http://192.168.1.20:8443/proxy/network/integration/v1";
        QTest::newRow("trailing slash") << "10.0.0.5/"
                                        << "https://10.0.0.5"
                                        << "https://10.0.0.5/proxy/network/integration/v1";
        QTest::newRow("with scheme") << "https://10.0.0.5"
                                     << "https://10.0.0.5"
                                     << "https://10.0.0.5/proxy/network/integration/v1";
        // A path typed by the user belongs to the root, so /unifi stays in front of the API path
        // instead of being replaced by it.
        QTest::newRow("path kept") << " https://10.1.2.3:11443/unifi/ "
                                   << "https://10.1.2.3:11443/unifi"
                                   << "https://10.1.2.3:11443/unifi/proxy/network/integration/v1";
        // Trimming cannot remove blanks inside the host. The empty base is the marker that makes
        // normalize() expect an exception.
        QTest::newRow("unparsable") << "bad host name"
                                    << ""
                                    << "";
    }
    void normalize() {
        QFETCH(QString, input);
        QFETCH(QString, root);
        QFETCH(QString, base);
        // The early return is required: for this input the comparisons below would call the same
        // throwing function outside the exception check.
        if (base.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(FormatException, UnifiClient::normalizeRoot(input));
            return;
        }
        QCOMPARE(UnifiClient::normalizeRoot(input).toString(), root);
        QCOMPARE(UnifiClient::normalizeBase(input).toString(), base);
    }

    // A false sameBase only skips the comparison of bases; it does not assert that they differ.
    void oneWayOfWritingAnAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("sameBase");
        QTest::newRow("bare ip") << "192.168.1.1" << "192.168.1.1" << true;
        QTest::newRow("https dropped, port kept") << "https://127.0.0.1:18443" << "127.0.0.1:18443" << true;
        QTest::newRow("capitals, blanks, slashes") << "  HTTPS://UDM.Local:8443// " << "udm.local:8443" << false;
        QTest::newRow("default https port") << "udm.local:443/" << "udm.local" << false;
        // Port 80 is implied by http and is dropped, but the scheme must stay, since without it
        // the address would be read as https.
        QTest::newRow("plain http kept") << "http://10.0.0.5:80/" << "http://10.0.0.5" << false;
        // 443 is the default for https only. Dropping it here would send the client to port 80.
        QTest::newRow("http on 443 keeps its port") << "http://10.0.0.5:443" << "http://10.0.0.5:443" << true;
        QTest::newRow("path kept") << " https://10.1.2.3:11443/unifi/ " << "10.1.2.3:11443/unifi" << true;
        QTest::newRow("ipv6") << "https://[FE80::1]:8443/" << "[fe80::1]:8443" << true;
        // controllerAddress hands unreadable text back trimmed where normalizeRoot throws, so
        // comparing bases would end in an exception.
        QTest::newRow("not an address") << "  bad host name " << "bad host name" << false;
        QTest::newRow("other scheme") << "ftp://10.0.0.5" << "ftp://10.0.0.5" << false;
    }
    void oneWayOfWritingAnAddress() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, sameBase);
        QCOMPARE(controllerAddress(typed), written);
        // Writing an already written address again must change nothing, so the conversion can be
        // applied repeatedly to the same value.
        QCOMPARE(controllerAddress(written), written);
        // The written form reaches the same controller as the typed one (a default port aside).
        if (sameBase)
            QCOMPARE(UnifiClient::normalizeBase(written), UnifiClient::normalizeBase(typed));
    }

    // Both functions start from the same address with the path /unifi. _uri appends to the
    // normalised base, so /unifi survives; _resolve treats its argument as an absolute path and
    // keeps just scheme, host and port.
    void uriKeepsRootPathResolveReplacesIt() {
        UnifiClient client(QStringLiteral(" https://10.1.2.3:11443/unifi/ "), QStringLiteral("k"));
        QCOMPARE(client._uri(QStringLiteral("/sites")).toString(),
                 QStringLiteral("https://10.1.2.3:11443/unifi/proxy/network/integration/v1/sites"));
        QCOMPARE(client._resolve(QStringLiteral("/proxy/info")).toString(),
                 QStringLiteral("https://10.1.2.3:11443/proxy/info"));
        const HttpHeaders headers = client._headers();
        // QCOMPARE leaves the test on failure, so this size check also keeps the indexing below
        // within range.
        QCOMPARE(headers.size(), 3);
        QCOMPARE(headers[0], (QPair<QByteArray, QByteArray>("X-API-KEY", "k")));
        QCOMPARE(headers[2].first, QByteArray("Content-Type"));
    }

    void siteReader_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("legacy id") << R"({"_id":"abc"})"
                                   << "abc"
                                   << "abc";
        // With nothing to read, the id stays an empty string while the name gets the literal
        // "site", so a label is still available.
        QTest::newRow("empty") << "{}"
                               << ""
                               << "site";
        // A null member counts as absent, so the reader moves on to _id, and the number 7 is
        // turned into the text "7".
        QTest::newRow("null id falls back") << R"({"id":null,"_id":7,"desc":"Bar"})"
                                            << "7"
                                            << "Bar";
        QTest::newRow("reference before desc") << R"({"id":"x","internalReference":"default","desc":"D"})"
                                               << "x"
                                               << "default";
    }
    void siteReader() {
        QFETCH(QString, json);
        const Site site = Site::fromJson(Json::parse(json.toStdString()));
        // QTEST fetches the expected value from the named column itself, so no QFETCH is needed
        // for it.
        QTEST(site.id, "id");
        QTEST(site.name, "name");
    }

    // One record mixes well-typed, mistyped and unreadable members. A bad member leaves its own
    // field unset or false and does not make the whole record fail.
    void voucherReader() {
        const Voucher v = Voucher::fromJson(parse(
            R"({"id":5,"code":1234567890,"name":null,"timeLimitMinutes":"480","authorizedGuestLimit":2,)"
            R"("authorizedGuestCount":60.5,"expired":"true","expiresAt":"2024-05-01T10:00:00Z","createdAt":"soon"})"));
        QCOMPARE(v.id, QStringLiteral("5"));
        QCOMPARE(v.code, QStringLiteral("1234567890"));
        QCOMPARE(v.name, std::nullopt);
        // A number sent as text is accepted: "480" is read as 480.
        QCOMPARE(v.timeLimitMinutes, 480);
        QCOMPARE(v.authorizedGuestLimit, 2);
        // 60.5 is not a whole number, so the field stays unset instead of being cut down to 60.
        QCOMPARE(v.authorizedGuestCount, std::nullopt);
        // Only a JSON boolean sets this flag. The text "true" does not, and neither does the
        // number 1 further down.
        QVERIFY(!v.expired);
        // Guards the dereferences that follow, including the one used for the offset comparison.
        QVERIFY(v.expiresAt);
        QCOMPARE(v.expiresAt->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(10, 0), QTimeZone::utc()));
        QCOMPARE(v.expiresAt->timeSpec(), Qt::UTC);
        QCOMPARE(v.createdAt, std::nullopt);
        const Voucher offset = Voucher::fromJson(
            parse(R"({"expiresAt":"2024-05-01T12:00:00.250+02:00","createdAt":"2024-13-01T10:00:00Z"})"));
        // 12:00:00.250 at +02:00 is 10:00:00.250 UTC, which is the first voucher's expiry plus 250
        // ms. The fraction of a second must therefore survive parsing.
        QCOMPARE(offset.expiresAt, v.expiresAt->addMSecs(250));
        // Month 13 has the right shape but is no date, so it is dropped and not rolled over into
        // the next year.
        QCOMPARE(offset.createdAt, std::nullopt);
        QVERIFY(Voucher::fromJson(parse(R"({"expired":true})")).expired);
        QVERIFY(!Voucher::fromJson(parse(R"({"expired":1})")).expired);
    }

    void wifiReader_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("guest");
        // An empty passphrase is read as no password at all, and a textual guest flag does not
        // count as true.
        QTest::newRow("ssid, empty passphrase, text flag")
            << R"({"ssid":"Lobby","x_passphrase":"","is_guest":"true"})"
            << "Lobby"
            << "<none>" << false;
        // Alternative member names are honoured here: password in place of x_passphrase, isGuest
        // in place of is_guest, and _id as the name when neither ssid nor name is given.
        QTest::newRow("password fallback, camel guest") << R"({"_id":"n1","password":"pw","isGuest":true})"
                                                        << "n1"
                                                        << "pw" << true;
        QTest::newRow("nothing") << "{}"
                                 << "WiFi"
                                 << "<none>" << false;
        QTest::newRow("classic") << R"({"_id":"a","name":"Guest","x_passphrase":"s3cret","is_guest":true})"
                                 << "Guest"
                                 << "s3cret" << true;
    }
    void wifiReader() {
        QFETCH(QString, json);
        const WifiNetwork n = WifiNetwork::fromJson(Json::parse(json.toStdString()));
        QTEST(n.name, "name");
        QFETCH(QString, password);
        QCOMPARE(n.password.value_or(QStringLiteral("<none>")), password);
        QTEST(n.guest, "guest");
        QVERIFY(!n.manual);
    }

    // The comparison is byte for byte, so it fixes the order of the members as well as their
    // values. Unset optionals must be left out entirely, not written as null.
    void createRequestJson() {
        CreateVoucherRequest day{QStringLiteral("Day pass"), 1, 1440, 1, {}, {}, {}};
        QCOMPARE(
            json::dump(day.toJson()),
            QByteArray(R"({"name":"Day pass","count":1,"timeLimitMinutes":1440,"authorizedGuestLimit":1})"));
        // The sixth value is unset between two set ones, so the output must go straight from
        // dataUsageLimitMBytes to txRateLimitKbps.
        CreateVoucherRequest limited{QStringLiteral("Fast"), 3, 60, 2, 500, std::nullopt, 2000};
        QCOMPARE(json::dump(limited.toJson()),
                 QByteArray(R"({"name":"Fast","count":3,"timeLimitMinutes":60,"authorizedGuestLimit":2,)"
                            R"("dataUsageLimitMBytes":500,"txRateLimitKbps":2000})"));
    }

    // An empty firstId means that the first element's id is not compared for that row.
    void decodeList_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstId");
        // A body of nothing but whitespace is an empty list, although it is not valid JSON.
        QTest::newRow("blanks") << QByteArray(" \n\t ") << 0 << "";
        QTest::newRow("bare array, non-objects dropped")
            << QByteArray(R"([1,{"id":"a"},"x",{"id":"b"}])") << 2 << "a";
        QTest::newRow("paged") << QByteArray(R"({"offset":0,"data":[{"id":"d"}]})") << 1 << "d";
        // meta is an array too and comes first, yet vouchers is chosen: a known member name wins
        // over position.
        QTest::newRow("vouchers member") << QByteArray(R"({"meta":[1],"vouchers":[{"id":"v"}]})") << 1 << "v";
        // Without a known name, the first array in document order is taken. z is skipped as an
        // object, and b comes before a although a sorts first, so the parser has to preserve
        // member order.
        QTest::newRow("first array in order")
            << QByteArray(R"({"z":{"x":1},"b":[{"id":"1"}],"a":[{"id":"2"}]})") << 1 << "1";
        // These elements carry _id and no id, so only their count is checked.
        QTest::newRow("classic") << QByteArray(R"({"meta":{"rc":"ok"},"data":[{"_id":"c"},{"_id":"e"}]})")
                                 << 2 << "";
        QTest::newRow("data not an array") << QByteArray(R"({"data":{"x":1}})") << 0 << "";
        QTest::newRow("number") << QByteArray("42") << 0 << "";
    }
    void decodeList() {
        QFETCH(QByteArray, body);
        const auto list = UnifiClient::_decodeList(response(200, body));
        QTEST(int(list.size()), "count");
        QFETCH(QString, firstId);
        if (!firstId.isEmpty())
            QCOMPARE(json::textAt(list.front(), "id"), firstId);
    }

    // Status and body are judged separately: "[]" would decode to an empty list with status 200,
    // but status 500 still makes it fail.
    void decodeListFailures() {
        QVERIFY_THROWS_EXCEPTION(FormatException, UnifiClient::_decodeList(response(200, "<html>")));
        QVERIFY_THROWS_EXCEPTION(UnifiException, UnifiClient::_decodeList(response(500, "[]")));
        // Invalid UTF-8 inside a JSON text is a format error, in the body's named charset it is not.
        QVERIFY_THROWS_EXCEPTION(FormatException,
                                 UnifiClient::_decodeList(response(200, "[{\"n\":\"caf\xe9\"}]")));
        // The byte e9 is é in Latin-1. The charset named in the header has to be applied before
        // parsing, or this body would fail like the one above.
        const auto latin = UnifiClient::_decodeList(
            response(200, "[{\"n\":\"caf\xe9\"}]", "application/json; charset=latin1"));
        QCOMPARE(json::textAt(latin.front(), "n"), QStringLiteral("café"));
    }

    // é is the two bytes c3 a9 in UTF-8 and the single byte e9 in Latin-1, so the expected text
    // shows which decoding was used.
    void responseText_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("json is utf-8")
            << QByteArray("application/json") << QByteArray("caf\xc3\xa9") << "café";
        QTest::newRow("named charset")
            << QByteArray("text/plain; charset=\"ISO-8859-1\"") << QByteArray("caf\xe9") << "café";
        QTest::newRow("utf-8 named") << QByteArray("text/html;charset=utf-8") << QByteArray("caf\xc3\xa9")
                                     << "café";
        // Without a header each byte becomes one character: c3 turns into Ã and a9 into ©. This is
        // also why the helper must be able to omit the header.
        QTest::newRow("no type is latin-1") << QByteArray() << QByteArray("caf\xc3\xa9") << "cafÃ©";
        // An unknown charset name falls back to Latin-1, even though application/json without a
        // charset would be read as UTF-8.
        QTest::newRow("unknown charset is latin-1")
            << QByteArray("application/json; charset=klingon") << QByteArray("caf\xe9") << "café";
        // e9 opens a multi-byte sequence in UTF-8, but "!" cannot continue it. The result must be
        // an exception, not a replacement character.
        QTest::newRow("invalid utf-8")
            << QByteArray("application/json") << QByteArray("caf\xe9!") << "<error>";
        // c3 needs one more byte and the body ends there. Nothing invalid follows, so the decoder
        // has to notice the unfinished sequence at the end of input.
        QTest::newRow("truncated utf-8")
            << QByteArray("application/json") << QByteArray("caf\xc3") << "<error>";
    }
    void responseText() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        const HttpResponse r = response(200, body, contentType);
        if (text == QLatin1String("<error>"))
            QVERIFY_THROWS_EXCEPTION(FormatException, r.text());
        else
            QCOMPARE(r.text(), text);
    }

    // One string may hold several cookies, joined by a comma or a newline, and the token may be in
    // any of them. Its value ends at the semicolon, and dots are part of it.
    void tokenFromSetCookie_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("token");
        QTest::newRow("first cookie") << "TOKEN=abc.def.ghi; Path=/; HttpOnly"
                                      << "abc.def.ghi";
        QTest::newRow("joined by comma") << "id=1; Path=/, TOKEN=xyz; Secure"
                                         << "xyz";
        QTest::newRow("joined by newline") << "id=1; Path=/\nTOKEN=nl"
                                           << "nl";
        // The name has to match from its start, otherwise the tail of MYTOKEN would be taken for
        // TOKEN.
        QTest::newRow("prefix does not count") << "MYTOKEN=1"
                                               << "<none>";
        QTest::newRow("lower case") << "token=1"
                                    << "<none>";
        QTest::newRow("empty") << ""
                               << "<none>";
    }
    void tokenFromSetCookie() {
        QFETCH(QString, header);
        QTEST(UnifiClient::_tokenFromSetCookie(header).value_or(QStringLiteral("<none>")), "token");
    }

    void csrfFromJwt_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("csrf");
        // Encodes a segment the way JWTs do, with the URL alphabet and no trailing equals signs,
        // so the reader has to cope with missing padding.
        const auto part = [](const char *json) {
            return QString::fromLatin1(
                QByteArray(json).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        };
        // {"csrfToken":"a?b>"} needs base64url characters and padding.
        QTest::newRow("payload") << "h." + part(R"({"csrfToken":"a?b>~~"})") + ".s"
                                 << "a?b>~~";
        // The payload is the second dot-separated part, and no third part is needed to read it.
        // The number 7 is returned as text.
        QTest::newRow("two parts suffice") << "h." + part(R"({"csrfToken":7})") << "7";
        QTest::newRow("null member") << "h." + part(R"({"csrfToken":null})") + ".s"
                                     << "<none>";
        // Valid JSON in the only part is not enough: without a dot there is no second part to
        // read.
        QTest::newRow("one part") << part(R"({"csrfToken":"x"})") << "<none>";
        QTest::newRow("not base64") << "h.***.s"
                                    << "<none>";
        QTest::newRow("not json") << "h." + part("hello") + ".s"
                                  << "<none>";
        // The byte ff never occurs in UTF-8. Like the other unreadable payloads it must give an
        // unset result, since an exception here would fail the test.
        QTest::newRow("not utf-8") << "h." + part("\"\xff\"") + ".s"
                                   << "<none>";
    }
    void csrfFromJwt() {
        QFETCH(QString, token);
        QTEST(UnifiClient::_csrfFromJwt(token).value_or(QStringLiteral("<none>")), "csrf");
    }

    void classicHeaders() {
        const HttpHeaders with = UnifiClient::_classicHeaders({QStringLiteral("t.o.k"), QStringLiteral("c")});
        QCOMPARE(
            with,
            (HttpHeaders{{"Accept", "application/json"}, {"Cookie", "TOKEN=t.o.k"}, {"X-CSRF-Token", "c"}}));
        // Without a CSRF value the header is left out instead of being sent empty, which leaves
        // Accept and Cookie.
        QCOMPARE(UnifiClient::_classicHeaders({QStringLiteral("t"), std::nullopt}).size(), 2);
    }

    // Where isProxy is false, proxyInfo() returns before it looks at summary or limit, so those
    // columns are just empty fillers.
    void proxyInfo_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("isProxy");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("limit");
        QTest::newRow("other service") << R"({"service":"nginx"})" << false << ""
                                       << "";
        // Missing members have meanings of their own: no sites means every site and adds no note,
        // while no scopes means read-only.
        QTest::newRow("bare") << R"({"service":"zedaz-odeduri-zured"})" << true << "via proxy · read-only"
                              << "none";
        QTest::newRow("all sites, both scopes")
            << R"({"service":"zedaz-odeduri-zured","token":"desk","sites":["*"],"scopes":["vouchers:create","vouchers:revoke"]})"
            << true << "via proxy"
            << "none";
        // Shows the order of the notes: site count, then permissions, then the request limit. Two
        // listed sites give "2 sites", and a missing revoke scope gives "cannot revoke".
        QTest::newRow("two sites, create only, limit")
            << R"({"service":"zedaz-odeduri-zured","sites":["a","b"],"scopes":["vouchers:create"],"limits":{"maxVouchersPerRequest":25}})"
            << true << "via proxy · 2 sites · cannot revoke · max 25 per request"
            << "25";
        QTest::newRow("one site, no scopes")
            << R"({"service":"zedaz-odeduri-zured","sites":["a"],"scopes":null})" << true
            << "via proxy · 1 site · read-only"
            << "none";
        // An empty site list is not the same as a missing one and is shown as "0 sites". Having
        // only the revoke scope adds no permission note, and the limit "50" is accepted as text.
        QTest::newRow("no sites, revoke only, text limit")
            << R"({"service":"zedaz-odeduri-zured","sites":[],"scopes":["vouchers:revoke"],"limits":{"maxVouchersPerRequest":"50"}})"
            << true << "via proxy · 0 sites · max 50 per request"
            << "50";
        // Scopes are compared with regard to case, so "Vouchers:Create" grants nothing. "50.5" is
        // not a whole number, so no limit is set.
        QTest::newRow("odd limit, case of scope")
            << R"({"service":"zedaz-odeduri-zured","scopes":["Vouchers:Create"],"limits":{"maxVouchersPerRequest":"50.5"}})"
            << true << "via proxy · read-only"
            << "none";
        QTest::newRow("word limit")
            << R"({"service":"zedaz-odeduri-zured","limits":{"maxVouchersPerRequest":"many"}})" << true
            << "via proxy · read-only"
            << "none";
        // The service name matches, but sites has the wrong type, and that rejects the whole
        // object instead of falling back to the default.
        QTest::newRow("sites as text") << R"({"service":"zedaz-odeduri-zured","sites":"a"})" << false << ""
                                       << "";
    }
    void proxyInfo() {
        QFETCH(QString, json);
        QFETCH(bool, isProxy);
        const auto info = ProxyInfo::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(info.has_value(), isProxy);
        // Nothing is left to compare for a rejected object, and the lines below dereference info.
        if (!info)
            return;
        QTEST(info->summary(), "summary");
        QFETCH(QString, limit);
        QCOMPARE(info->maxVouchersPerRequest ? QString::number(*info->maxVouchersPerRequest)
                                             : QStringLiteral("none"),
                 limit);
    }

    void proxyInfoDefaults() {
        const auto info = ProxyInfo::fromJson(parse(R"({"service":"zedaz-odeduri-zured","token":null})"));
        QVERIFY(info);
        QCOMPARE(info->token, QString());
        // A missing list becomes the wildcard "*", and this is what makes isSiteScoped() false
        // below.
        QCOMPARE(info->sites, QStringList{QStringLiteral("*")});
        QVERIFY(info->scopes.isEmpty());
        QVERIFY(!info->isSiteScoped());
        QVERIFY(!info->canCreate() && !info->canRevoke());
    }

    // acceptFingerprint() both answers and records: the return value concerns the fingerprint just
    // offered, while the fields keep what has been seen so far.
    void pinDecision() {
        // Without a pin any fingerprint is accepted. The latest one replaces the earlier one in
        // seenFingerprint, and a change from "aa" to "bb" is no mismatch.
        CertificatePin open;
        QVERIFY(open.acceptFingerprint(QStringLiteral("aa")));
        QVERIFY(open.acceptFingerprint(QStringLiteral("bb")));
        QCOMPARE(open.seenFingerprint, QStringLiteral("bb"));
        QVERIFY(!open.mismatch);

        CertificatePin pinned(QStringLiteral("ab12"));
        // The comparison is exact, so the same hex digits in capitals are refused.
        QVERIFY(!pinned.acceptFingerprint(QStringLiteral("AB12")));
        QVERIFY(pinned.mismatch);
        QVERIFY(pinned.acceptFingerprint(QStringLiteral("ab12")));
        QVERIFY(pinned.mismatch); // never cleared
        QCOMPARE(pinned.seenFingerprint, QStringLiteral("ab12"));
    }

    // The general exception puts its status number in parentheses after the type name; the
    // certificate one has no number and builds its message from the host.
    void exceptionTexts() {
        QCOMPARE(UnifiException(QStringLiteral("m"), UnifiErrorCode::http, 500).toString(),
                 QStringLiteral("UnifiException(500): m"));
        QCOMPARE(UnifiCertificateException(QStringLiteral("h"), {}, {}).toString(),
                 QStringLiteral("UnifiCertificateException: h presented an unexpected certificate"));
    }
};

QTEST_GUILESS_MAIN(TestProtocolRecords)
#include "test_protocol_records.moc"
