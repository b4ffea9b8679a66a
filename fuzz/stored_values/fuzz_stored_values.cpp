// Values read back from the secure store: profiles (and the legacy controller list), settings,
// label templates and WiFi preferences. The first byte chooses the key; the rest is its value.
#include "state/label_template_store.h"
#include "state/secure_profile_store.h"
#include "state/secure_settings_store.h"
#include "state/secure_storage.h"
#include "state/wifi_password_store.h"
#include "fuzz_support.h"

namespace {

// As the modulus for the first input byte, count must stay last: byte 12 gives 12 % 9 = 3, the
// validity presets.
enum class Value {
    profiles,
    legacyControllers,
    voucherPresets,
    validityPresets,
    reviewStats,
    labelTemplates,
    wifiOverrides,
    wifiManual,
    wifiHidden,
    count
};

// The WiFi values are asked for under this one scope, so an input has to contain exactly this text
// to reach the part that belongs to it.
const QString scope = QStringLiteral("https://192.168.1.1/proxy/network/integration/v1|site");

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // libFuzzer calls this once before the first input. The stores' tasks are waited for with Qt's
    // event loop, which needs the application object.
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const auto kind = Value(data[0] % int(Value::count));
    const QString value = QString::fromUtf8(fuzz::bytes(data + 1, size - 1));
    // A new store for each input, so a value from one run cannot influence the next and a crash
    // can be repeated from its input alone.
    auto kv = std::make_shared<InMemoryKeyValueStore>();
    try {
        switch (kind) {
        case Value::profiles:
            kv->values.insert(QStringLiteral("profiles"), value);
            // The temporary store lives until the end of the full expression, and run returns only
            // when the task has ended, so the coroutine does not outlive its store.
            fuzz::run(SecureProfileStore(kv).list());
            break;
        case Value::legacyControllers:
            // With the profiles key absent, the same list() call finds nothing but the older key.
            kv->values.insert(QStringLiteral("controller_profiles"), value);
            fuzz::run(SecureProfileStore(kv).list());
            break;
        case Value::voucherPresets:
            kv->values.insert(QStringLiteral("voucher_presets"), value);
            fuzz::run(SecureSettingsStore(kv).getVoucherPresets());
            break;
        case Value::validityPresets:
            kv->values.insert(QStringLiteral("validity_presets_minutes"), value);
            fuzz::run(SecureSettingsStore(kv).getValidityPresets());
            break;
        case Value::reviewStats:
            // One text goes under all five keys, so the number and date readers each meet it,
            // including values that suit only one of them.
            for (const char *key : {"review_vouchers_created", "review_active_days", "review_first_use",
                                    "review_last_active_day", "review_prompted_at"})
                kv->values.insert(QString::fromLatin1(key), value);
            fuzz::run(SecureSettingsStore(kv).getReviewStats());
            break;
        case Value::labelTemplates:
            kv->values.insert(QStringLiteral("voucher_label_templates_v1"), value);
            fuzz::run(LabelTemplateStore(kv).load());
            break;
        case Value::wifiOverrides:
            kv->values.insert(QStringLiteral("wifi_password_overrides"), value);
            fuzz::run(SecureWifiPasswordStore(kv).overrides(scope));
            break;
        case Value::wifiManual:
            kv->values.insert(QStringLiteral("wifi_manual_networks"), value);
            fuzz::run(SecureWifiPasswordStore(kv).manualNetworks(scope));
            break;
        case Value::wifiHidden:
            // The hidden list has a key derived from the scope, while the overrides and manual
            // networks use one fixed key.
            kv->values.insert(SecureWifiPasswordStore::hiddenKey(scope), value);
            fuzz::run(SecureWifiPasswordStore(kv).hiddenNetworks(scope));
            break;
        case Value::count:
            break;
        }
    } catch (const FormatException &) {
        // The documented failure of an unreadable stored value.
    }
    return 0;
}
