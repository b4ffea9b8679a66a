#pragma once

#include <QCoroTask>

/** Lets the application live in the system tray. */
class MenuBarService {
public:
    virtual ~MenuBarService() = default;
    /** Called once at start with the stored mode. */
    virtual QCoro::Task<> init(bool enabled) = 0;
    virtual QCoro::Task<> setEnabled(bool enabled) = 0;
};

/** For platforms without a tray. */
class NoopMenuBarService : public MenuBarService {
public:
    QCoro::Task<> init(bool) override { co_return; }
    QCoro::Task<> setEnabled(bool) override { co_return; }
};
