#pragma once

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

class ProviderContainer;

/** A named provider: how the container makes its object on first read. */
template <class T> struct Provider {
    const char *name;
    std::shared_ptr<T> (*create)(ProviderContainer &container);
};

/**
 * Holds one object per provider, made on its first read and kept for the container's life.
 * Any provider can be replaced by a ready value when the container is created; that is how
 * tests and the demo put a simulated controller and in-memory stores in place.
 */
class ProviderContainer {
public:
    struct Override {
        std::string name;
        std::shared_ptr<void> value;
    };
    template <class T> static Override overrideWith(const Provider<T> &provider, std::shared_ptr<T> value) {
        return Override{provider.name, std::move(value)};
    }

    explicit ProviderContainer(std::vector<Override> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer &) = delete;
    ProviderContainer &operator=(const ProviderContainer &) = delete;

    template <class T> std::shared_ptr<T> read(const Provider<T> &provider) {
        if (auto it = m_values.find(provider.name); it != m_values.end())
            return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> value = provider.create(*this);
        m_values.emplace(provider.name, value);
        m_order.push_back(provider.name);
        return value;
    }

    /** Runs when the container is disposed, in reverse order of registration. */
    void onDispose(std::function<void()> cleanup) { m_disposers.push_back(std::move(cleanup)); }

private:
    std::map<std::string, std::shared_ptr<void>> m_values;
    std::vector<std::string> m_order;
    std::vector<std::function<void()>> m_disposers;
};

class AppController;
class UnifiClient;
class CertificatePin;
/** Makes a client from the address text, the API key and an optional pin. */
using ClientFactory = std::function<std::shared_ptr<UnifiClient>(
    QString host, QString apiKey, std::optional<std::shared_ptr<CertificatePin>> pin)>;
class ProfileStore;
class SettingsStore;
class WifiPasswordStore;
class MenuBarService;

extern const Provider<AppController> appControllerProvider;
extern const Provider<ClientFactory> clientFactoryProvider;
extern const Provider<ProfileStore> profileStoreProvider;
extern const Provider<SettingsStore> settingsStoreProvider;
extern const Provider<WifiPasswordStore> wifiPasswordStoreProvider;
extern const Provider<MenuBarService> menuBarServiceProvider;
