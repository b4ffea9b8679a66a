#pragma once

#include "ui/common/screen_model.h"

/**
 * The phone layout's header: its title ("Settings" while the settings are open, otherwise the
 * selected profile's name, or the product's name without one) and whether it carries the "Demo"
 * badge.
 */
class BrandHeaderModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /** The title is the selected profile's name. */
    Q_PROPERTY(bool showsProfile READ showsProfile NOTIFY changed)
    Q_PROPERTY(bool demo READ demo NOTIFY changed)

  public:
    explicit BrandHeaderModel(QObject *parent = nullptr);

    QString title() const;
    bool showsProfile() const;
    bool demo() const { return m_demo; }
    /** Read from the app context on attach; tests set it directly. */
    void setDemo(bool demo);

  Q_SIGNALS:
    void changed();

  protected:
    void attached() override;

  private:
    bool m_demo = false;
};
