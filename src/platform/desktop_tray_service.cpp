/*
 * Ties a tray icon and its menu to one application window, and turns closing that window into
 * hiding it while tray mode is on. An event filter sees the window's Close events: m_intercepting
 * says whether it acts, m_enabled what it does. init() sets up the filter and the tray once, then
 * applies the mode through setEnabled(). Presets and their enabled state may arrive before the
 * menu exists, so they are stored and applied when createTray() builds it.
 */
#include "platform/desktop_tray_service.h"

#include "l10n/app_localizations.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

DesktopTrayService::DesktopTrayService(QObject *parent) : QObject(parent) {}

DesktopTrayService::~DesktopTrayService() {
    if (m_window)
        m_window->removeEventFilter(this);
}

void DesktopTrayService::setWindow(QWindow *window) {
    // The filter moves with the window; before init() none is installed and the window is just
    // remembered.
    if (m_window && m_intercepting)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window && m_intercepting)
        m_window->installEventFilter(this);
}

QCoro::Task<> DesktopTrayService::init(bool enabled) {
    if (!m_initialised) {
        m_intercepting = true;
        if (m_window)
            m_window->installEventFilter(this);
        createTray();
        m_initialised = true;
    }
    co_await setEnabled(enabled);
}

// Shows the window for either mode, so one hidden in the tray becomes reachable again when the
// mode is switched off.
QCoro::Task<> DesktopTrayService::setEnabled(bool enabled) {
    m_enabled = enabled;
    createTray();
    showWindow();
    co_return;
}

void DesktopTrayService::createTray() {
    if (m_trayCreated)
        return;
    m_trayCreated = true;
    const AppLocalizations l10n = AppLocalizations::systemL10n();
    m_menu = std::make_unique<QMenu>();
    m_quickMenu = std::make_unique<QMenu>(l10n.trayQuickCreate());
    m_quickMenu->setObjectName(QStringLiteral("quick_create"));
    m_quickMenu->menuAction()->setObjectName(QStringLiteral("quick_create"));
    // addMenu() does not take ownership, so the submenu stays with its unique_ptr.
    m_menu->addMenu(m_quickMenu.get());
    rebuildQuickCreate();
    m_menu->addSeparator();
    QAction *showHide = m_menu->addAction(l10n.trayShowHide());
    showHide->setObjectName(QStringLiteral("show_hide"));
    QObject::connect(showHide, &QAction::triggered, this, &DesktopTrayService::showHide);
    m_menu->addSeparator();
    QAction *quitAction = m_menu->addAction(l10n.trayQuit());
    quitAction->setObjectName(QStringLiteral("quit"));
    QObject::connect(quitAction, &QAction::triggered, this, &DesktopTrayService::quit);

    m_tray = std::make_unique<QSystemTrayIcon>();
    m_tray->setIcon(QIcon(QStringLiteral(":/assets/tray/tray_icon.ico")));
    m_tray->setToolTip(l10n.trayTooltip());
    m_tray->setContextMenu(m_menu.get());
    QObject::connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            showWindow();
    });
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
}

void DesktopTrayService::setQuickCreatePresets(const QList<VoucherPreset> &presets) {
    m_quickPresets = presets;
    rebuildQuickCreate();
}

void DesktopTrayService::setQuickCreateEnabled(bool enabled) {
    m_quickEnabled = enabled;
    // Without a menu the stored flag is enough: rebuildQuickCreate() applies it later.
    if (!m_quickMenu)
        return;
    for (QAction *action : m_quickMenu->actions())
        action->setEnabled(enabled);
}

void DesktopTrayService::rebuildQuickCreate() {
    if (!m_quickMenu)
        return;
    m_quickMenu->clear();
    for (int i = 0; i < m_quickPresets.size(); ++i) {
        // Labels are the user's own text: "&" is shown, not taken as a mnemonic.
        QString label = m_quickPresets.at(i).label;
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *entry = m_quickMenu->addAction(label);
        entry->setObjectName(QStringLiteral("quick_create_%1").arg(i));
        entry->setEnabled(m_quickEnabled);
        // The captured position stays right because every preset change clears and rebuilds these
        // entries.
        QObject::connect(entry, &QAction::triggered, this, [this, i] { Q_EMIT quickCreateChosen(i); });
    }
    // Without presets the submenu entry itself is greyed out.
    m_quickMenu->menuAction()->setEnabled(!m_quickPresets.isEmpty());
}

void DesktopTrayService::showWindow() {
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void DesktopTrayService::showHide() {
    if (!m_window)
        return;
    // A visible window that lacks focus is brought forward instead of hidden.
    if (m_window->isVisible() && m_window->isActive())
        m_window->hide();
    else
        showWindow();
}

void DesktopTrayService::quit() {
    if (m_tray)
        m_tray->hide();
    // The menu is left alive here, because this call can come from its own Quit action.
    m_tray.reset();
    m_trayCreated = false;
    // Cleared before close(), or eventFilter() could turn the close into hiding.
    m_intercepting = false;
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->close();
    }
    QCoreApplication::quit();
}

bool DesktopTrayService::eventFilter(QObject *watched, QEvent *event) {
    if (m_intercepting && watched == m_window && event->type() == QEvent::Close) {
        if (m_enabled) {
            // Ignoring the event refuses the close, and returning true keeps it from reaching the
            // window.
            event->ignore();
            m_window->hide();
            return true;
        }
        // Tray mode off: the window closes for good and the application ends with it.
        m_intercepting = false;
        m_window->removeEventFilter(this);
        return false;
    }
    return QObject::eventFilter(watched, event);
}
