#pragma once

#include "models/voucher_preset.h"

#include <QCoroTask>
#include <QList>

/** Lets the application live in the system tray. */
class MenuBarService {
public:
    virtual ~MenuBarService() = default;
    /** Called once at start with the stored mode. */
    virtual QCoro::Task<> init(bool enabled) = 0;
    virtual QCoro::Task<> setEnabled(bool enabled) = 0;
    /** The voucher presets offered for quick creation, in order; called after every change. */
    virtual void setQuickCreatePresets(const QList<VoucherPreset> &presets) { (void)presets; }
    /** Whether a quick-create entry can create now (a connection with a selected site). */
    virtual void setQuickCreateEnabled(bool enabled) { (void)enabled; }
};

/** For platforms without a tray. */
class NoopMenuBarService : public MenuBarService {
public:
    QCoro::Task<> init(bool) override { co_return; }
    QCoro::Task<> setEnabled(bool) override { co_return; }
};
