// The answer of a device to the discovery request, as it arrives in one UDP datagram.
#include "api/discovery.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto device = Discovery::parseResponse(fuzz::bytes(data, size), QStringLiteral("192.168.1.20"));
    if (device) {
        (void)device->label();
        (void)device->isLikelyController();
        (void)device->toString();
    }
    return 0;
}
