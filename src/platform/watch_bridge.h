#pragma once

class ProviderContainer;

/** Publishes presets to a paired watch where the platform has one; nothing to do on the desktop. */
class WatchBridge {
public:
    static void registerBridge(ProviderContainer &container) { (void)container; }
};
