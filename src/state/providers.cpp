/*
 * Fills and tears down the provider container and defines how the default services are made.
 * Overrides are stored before the first read, so read finds them and does not run the matching
 * factory. The definitions below only hold functions; an object comes into being when its provider
 * is first read, and a factory may read other providers through the container it is given.
 */
#include "state/providers.h"

#include "api/unifi_client.h"
#include "platform/desktop_tray_service.h"
#include "platform/file_export.h"
#include "platform/menu_bar_service.h"
#include "platform/print_service.h"
#include "state/app_controller.h"
#include "state/secure_profile_store.h"
#include "state/secure_settings_store.h"
#include "state/wifi_password_store.h"


ProviderContainer::ProviderContainer(std::vector<Override> overrides) {
    for (auto &o : overrides) {
        m_order.push_back(o.name);
        // If a name is given twice, the later value wins; the name is then listed twice, and
        // erasing it a second time does nothing.
        m_values[o.name] = std::move(o.value);
    }
}

ProviderContainer::~ProviderContainer() {
    // Cleanups run while the container still holds its objects, so they may use them.
    for (auto it = m_disposers.rbegin(); it != m_disposers.rend(); ++it)
        (*it)();
    // Objects go in reverse order of creation, so later services never outlive what they use.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        m_values.erase(*it);
}

const Provider<AppController> appControllerProvider{"appControllerProvider", [](ProviderContainer &c) {
    auto controller = std::make_shared<AppController>(c);
    // read stores the controller only after this factory returns, so reading appControllerProvider
    // from inside build before then would enter the factory again.
    controller->build();
    return controller;
}};

const Provider<ClientFactory> clientFactoryProvider{"clientFactoryProvider", [](ProviderContainer &) {
    return std::make_shared<ClientFactory>(defaultClientFactory());
}};

// The return type is spelled out because the lambda must convert to the provider's function
// pointer; deduction would give a pointer to the derived class, which does not match.
const Provider<ProfileStore> profileStoreProvider{"profileStoreProvider", [](ProviderContainer &) -> std::shared_ptr<ProfileStore> {
    return std::make_shared<SecureProfileStore>(appSecureStore());
}};

const Provider<SettingsStore> settingsStoreProvider{"settingsStoreProvider", [](ProviderContainer &) -> std::shared_ptr<SettingsStore> {
    return std::make_shared<SecureSettingsStore>(appSecureStore());
}};

const Provider<WifiPasswordStore> wifiPasswordStoreProvider{"wifiPasswordStoreProvider", [](ProviderContainer &) -> std::shared_ptr<WifiPasswordStore> {
    return std::make_shared<SecureWifiPasswordStore>(appSecureStore());
}};

const Provider<MenuBarService> menuBarServiceProvider{"menuBarServiceProvider", [](ProviderContainer &) -> std::shared_ptr<MenuBarService> {
    return std::make_shared<DesktopTrayService>();
}};

const Provider<ShareSheet> shareSheetProvider{"shareSheetProvider", [](ProviderContainer &) -> std::shared_ptr<ShareSheet> {
    return std::make_shared<DesktopShareSheet>();
}};

const Provider<PrintService> printServiceProvider{"printServiceProvider", [](ProviderContainer &) -> std::shared_ptr<PrintService> {
    return makeDesktopPrintService();
}};
