/*
 * Defines how a ProviderContainer builds the discovery, reachability and review objects. The
 * factories fetch what they depend on through the container when they run, so reviewPromptProvider
 * can name reviewerProvider although it is defined further down.
 */
#include "state/service_providers.h"

#include "state/reachability.h"
#include "state/review_prompt.h"
#include "state/settings_store.h"

const Provider<DiscoverFn> discoverFnProvider{
    "discoverFnProvider", [](ProviderContainer &) {
        auto discovery = std::make_shared<Discovery>();
        // The function holds the Discovery by shared pointer, which keeps it alive as long as any
        // copy of the function.
        return std::make_shared<DiscoverFn>([discovery](std::optional<std::chrono::milliseconds> timeout) {
            return discovery->discover(timeout);
        });
    }};

const Provider<ReachabilityFamily> reachabilityProvider{"reachabilityProvider", [](ProviderContainer &c) {
                                                            return std::make_shared<ReachabilityFamily>(
                                                                *c.read(clientFactoryProvider));
                                                        }};

const Provider<ReviewPrompt> reviewPromptProvider{
    "reviewPromptProvider", [](ProviderContainer &c) {
        return std::make_shared<ReviewPrompt>(c.read(settingsStoreProvider), c.read(reviewerProvider));
    }};

const Provider<Reviewer> reviewerProvider{
    "reviewerProvider",
    [](ProviderContainer &) -> std::shared_ptr<Reviewer> { return std::make_shared<StoreReviewer>(); }};
