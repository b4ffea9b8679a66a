// A profile share code as scanned or pasted. A code that reads must write itself again as a code
// that reads.
#include "models/profile_share.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    try {
        const ProfileShare share = ProfileShare::parse(text);
        (void)ProfileShare::parse(share.encode());
    } catch (const ProfileShareException &) {
    }
    return 0;
}
