// The classic login's answer: the session token from the Set-Cookie header and the CSRF token
// from that token's payload. The input is the header text; a second pass reads it as a token.
#include "api/unifi_client.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString header = QString::fromLatin1(fuzz::bytes(data, size));
    if (const auto token = UnifiClient::_tokenFromSetCookie(header))
        (void)UnifiClient::_csrfFromJwt(*token);
    (void)UnifiClient::_csrfFromJwt(header);
    return 0;
}
