/*
 * Shows the flipped switch before the awaited store and tray calls have finished, and takes it
 * back in the published state if one of them throws.
 */
#include "state/menu_bar_mode.h"

#include "platform/menu_bar_service.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/settings_store.h"

QCoro::Task<> toggleMenuBarMode(ProviderContainer &container, std::function<AppState()> current,
                                std::function<void(const AppState &)> publish) {
    const bool previous = current().menuBarModeEnabled;
    const bool enabled = !previous;
    {
        AppState next = current();
        next.menuBarModeEnabled = enabled;
        next.error.reset();
        publish(next);
    }
    std::exception_ptr failure;
    try {
        co_await container.read(settingsStoreProvider)->setMenuBarMode(enabled);
        co_await container.read(menuBarServiceProvider)->setEnabled(enabled);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The state is read afresh because other operations may have published during the awaits;
        // reusing the earlier copy would undo their changes.
        AppState next = current();
        next.menuBarModeEnabled = previous;
        next.error = AppController::_msg(failure);
        publish(next);
    }
}
