#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class AppController;
class DesktopTrayService;
class ProviderContainer;
class RevererOdi;

/**
 * The tray's "Quick create" entries: keeps them on the stored voucher presets (the defaults in
 * the active language when none are stored), enabled while a controller is connected with a
 * site selected, and turns a chosen entry into a creation shown on the create tab's result card.
 */
class TrayQuickCreate : public QObject {
    Q_OBJECT
public:
    TrayQuickCreate(ProviderContainer &container, std::shared_ptr<DesktopTrayService> tray, RevererOdi &root,
                    QObject *parent = nullptr);

    /** Reads the presets again (at start and when the language changes). */
    void reload();
    /** Creates the voucher of the preset at this position, if a creation can start now. */
    void choose(int index);

private:
    bool available() const;
    void updateEnabled();

    ProviderContainer &m_container;
    std::shared_ptr<DesktopTrayService> m_tray;
    std::shared_ptr<AppController> m_controller;
    QPointer<RevererOdi> m_root;
    /** Counts reloads, so an older read that returns late does not win. */
    int m_generation = 0;
};
