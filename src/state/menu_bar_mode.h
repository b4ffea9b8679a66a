#pragma once

#include "state/app_state.h"

#include <QCoroTask>

#include <functional>

class ProviderContainer;

/**
 * The tray-mode switch: publishes the negated `menuBarModeEnabled` with `error` cleared,
 * stores it and applies it to the tray service; if either step fails, publishes the previous
 * value back with the failure as `error`.
 *
 * `current` reads the published state, `publish` replaces it (the controller's own publish).
 */
QCoro::Task<> toggleMenuBarMode(ProviderContainer &container, std::function<AppState()> current,
                                std::function<void(const AppState &)> publish);
