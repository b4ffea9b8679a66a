#pragma once

#include "platform/menu_bar_service.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <memory>

class QMenu;
class QSystemTrayIcon;
class QAction;

/**
 * The system tray of the desktop window: an icon with a "Quick create" submenu of the voucher
 * presets, a "Show/Hide window" and a "Quit" entry, in the device's language. With the mode on, closing the window hides it in the tray.
 */
class DesktopTrayService : public QObject, public MenuBarService {
    Q_OBJECT
public:
    explicit DesktopTrayService(QObject *parent = nullptr);
    ~DesktopTrayService() override;

    /** The window this service shows, hides and closes; set once the window exists. */
    void setWindow(QWindow *window);

    QCoro::Task<> init(bool enabled) override;
    QCoro::Task<> setEnabled(bool enabled) override;
    void setQuickCreatePresets(const QList<VoucherPreset> &presets) override;
    void setQuickCreateEnabled(bool enabled) override;
    QList<VoucherPreset> quickCreatePresets() const { return m_quickPresets; }
    bool quickCreateEnabled() const { return m_quickEnabled; }
    /** The "Quick create" submenu: one entry per preset, keyed "quick_create_" + position. */
    QMenu *quickCreateMenu() const { return m_quickMenu.get(); }

    bool trayCreated() const { return m_trayCreated; }
    bool initialised() const { return m_initialised; }
    bool enabled() const { return m_enabled; }
    QMenu *menu() const { return m_menu.get(); }
    QSystemTrayIcon *trayIcon() const { return m_tray.get(); }

    /** The "show_hide" entry: hides a visible, focused window, otherwise brings it to the front. */
    void showHide();
    /** The "quit" entry: removes the tray and closes the window for good. */
    void quit();
    void showWindow();

Q_SIGNALS:
    /** A quick-create entry was chosen: the preset at this position of quickCreatePresets(). */
    void quickCreateChosen(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTray();
    void rebuildQuickCreate();

    QPointer<QWindow> m_window;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QMenu> m_quickMenu;
    QList<VoucherPreset> m_quickPresets;
    bool m_quickEnabled = false;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    bool m_trayCreated = false;
    bool m_initialised = false;
    bool m_enabled = false;
    bool m_intercepting = false;
};
