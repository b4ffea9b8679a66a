#pragma once

#include "api/discovery.h"
#include "api/unifi_client.h"
#include "state/providers.h"

class ReachabilityFamily;
class ReviewPrompt;
class Reviewer;

/** The scan of the local network for controllers. */
extern const Provider<DiscoverFn> discoverFnProvider;
/** One reachability state per target, probing with clients of `clientFactoryProvider`. */
extern const Provider<ReachabilityFamily> reachabilityProvider;
/** The review prompt over `settingsStoreProvider` and `reviewerProvider`. */
extern const Provider<ReviewPrompt> reviewPromptProvider;
extern const Provider<Reviewer> reviewerProvider;
