#include "state/device_providers.h"

#include "platform/biometric_lock.h"
#include "state/language.h"
#include "state/settings_store.h"

const Provider<LanguageController> languageProvider{"languageProvider", [](ProviderContainer &c) {
    std::shared_ptr<SettingsStore> settings;
    try {
        settings = c.read(settingsStoreProvider);
    } catch (...) {
        // Without a settings store the language follows the device and choices are not kept.
    }
    auto controller = std::make_shared<LanguageController>(settings);
    controller->build();
    return controller;
}};

const Provider<Biometrics> biometricsProvider{"biometricsProvider", [](ProviderContainer &) -> std::shared_ptr<Biometrics> {
    return std::make_shared<DeviceBiometrics>();
}};
