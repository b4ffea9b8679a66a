// The bodies of controller answers, read as the client reads them. The first byte chooses the
// answer (low bits) and its Content-Type (high bits); the rest is the body.
#include "api/unifi_client.h"
#include "fuzz_support.h"

namespace {

enum class Answer { sites, vouchers, created, wifi, classicWifi, proxyInfo, error, count };

const QByteArray contentTypes[] = {"application/json", "application/json; charset=utf-8",
                                   "text/html; charset=iso-8859-1", "application/json; charset=utf-16"};

template <typename Record> void readAll(const HttpResponse &response, bool requireObjects = true) {
    for (const Json &object : UnifiClient::_decodeList(response, requireObjects))
        (void)Record::fromJson(object).toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const auto answer = Answer(data[0] % int(Answer::count));
    HttpResponse response;
    response.statusCode = answer == Answer::error ? 400 + data[0] % 104 : 200;
    response.headers = {{"Content-Type", contentTypes[(data[0] >> 4) % std::size(contentTypes)]}};
    response.body = fuzz::bytes(data + 1, size - 1);
    try {
        switch (answer) {
        case Answer::sites: {
            // A site page: its records and the announced total.
            if (const auto body = UnifiClient::_decodeBody(response); body && body->is_object())
                (void)json::integerAt(*body, "totalCount");
            readAll<Site>(response);
            break;
        }
        case Answer::vouchers:
            readAll<Voucher>(response);
            break;
        case Answer::created:
            readAll<Voucher>(response, false);
            break;
        case Answer::wifi:
        case Answer::classicWifi:
            readAll<WifiNetwork>(response);
            break;
        case Answer::proxyInfo:
            if (const auto body = json::parse(response.text()); body && body->is_object()) {
                if (const auto info = ProxyInfo::fromJson(*body))
                    (void)info->summary();
            }
            break;
        case Answer::error:
        case Answer::count:
            (void)UnifiClient::_errorMessage(response);
            break;
        }
    } catch (const FormatException &) {
        // The documented failure of an unreadable answer.
    } catch (const UnifiException &) {
        // A status outside 2xx.
    }
    return 0;
}
