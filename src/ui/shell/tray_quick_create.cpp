/*
 * Links the tray's entries to the application controller. A state change updates whether they are
 * enabled, a language change reloads the presets, and a chosen position becomes a voucher
 * creation. The tray holds the preset list between the two: reload() fills it and choose() looks
 * the position up in it.
 */
#include "ui/shell/tray_quick_create.h"

#include "ui/shell/reverer_odi.h"
#include "platform/desktop_tray_service.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/settings_store.h"
#include "ui/print/create_and_print.h"

#include <QCoroTask>
#include <QLoggingCategory>

TrayQuickCreate::TrayQuickCreate(ProviderContainer &container, std::shared_ptr<DesktopTrayService> tray,
                                 RevererOdi &root, QObject *parent)
    : QObject(parent), m_container(container), m_tray(std::move(tray)),
      m_controller(container.read(appControllerProvider)), m_root(&root) {
    QObject::connect(m_tray.get(), &DesktopTrayService::quickCreateChosen, this, &TrayQuickCreate::choose);
    QObject::connect(m_controller.get(), &AppController::stateChanged, this, &TrayQuickCreate::updateEnabled);
    QObject::connect(&root, &RevererOdi::languageChanged, this, &TrayQuickCreate::reload);
    // The signals report later changes only, so the starting state and presets are set by hand.
    updateEnabled();
    reload();
}

bool TrayQuickCreate::available() const {
    const AppState &s = m_controller->state();
    // A creation already running blocks another one until it ends.
    return s.screen == AppScreen::home && s.selectedSite.has_value() && m_controller->client() && !s.creating;
}

void TrayQuickCreate::updateEnabled() { m_tray->setQuickCreateEnabled(available()); }

void TrayQuickCreate::reload() {
    const int generation = ++m_generation;
    const QString language = m_root ? m_root->language() : QStringLiteral("en");
    // The lambda object is gone after this statement, so what the coroutine needs after the wait
    // comes in as parameters, which it keeps, and not as captures.
    [](QPointer<TrayQuickCreate> self, std::shared_ptr<SettingsStore> store, QString language,
       int generation) -> QCoro::Task<> {
        // Empty means the defaults are used; a stored list without entries is passed on as it is.
        std::optional<QList<VoucherPreset>> stored;
        try {
            stored = co_await store->getVoucherPresets();
        } catch (...) {
            // Unreadable settings: the defaults, as for an empty store.
        }
        // The object may be gone after the wait, so that is tested before its counter is read. If
        // reload 2 starts while read 1 is pending, read 1 returns with 1 against 2 and is dropped.
        if (!self || generation != self->m_generation)
            co_return;
        self->m_tray->setQuickCreatePresets(stored ? *stored : defaultVoucherPresets(language));
    }(QPointer<TrayQuickCreate>(this), m_container.read(settingsStoreProvider), language, generation);
}

void TrayQuickCreate::choose(int index) {
    const QList<VoucherPreset> presets = m_tray->quickCreatePresets();
    // Availability is tested again here instead of relying on the entry's enabled state, and
    // before settings or tab change, so a refused choice leaves the window as it was.
    if (!available() || index < 0 || index >= presets.size())
        return;
    // The result shows on the create tab: leave the settings and any former result.
    m_controller->closeSettings();
    m_controller->selectTab(HomeTab::create);
    const VoucherPreset preset = presets.at(index);
    if (preset.printAfterCreate) {
        // The window comes up with the result; a failed print shows there as an alert, as the
        // create tab's own one-tap printing does.
        [](QPointer<AppController> controller, ProviderContainer *container, VoucherPreset preset,
           QString language) -> QCoro::Task<> {
            const std::optional<QString> failure = co_await createAndPrint(controller, container, preset, language);
            // The controller may have been destroyed during creation and printing; the failure is
            // then dropped.
            if (failure && controller)
                controller->reportFailure(*failure);
        }(QPointer<AppController>(m_controller.get()), &m_container, preset,
          m_root ? m_root->language() : QStringLiteral("en"));
    } else {
        m_controller->createVoucher(preset.toRequest());
    }
    // Both branches reach this without waiting for the printing to end.
    m_tray->showWindow();
}
