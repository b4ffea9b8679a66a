#pragma once

#include "ui/common/screen_model.h"

#include <QStringList>
#include <QVariantList>

/**
 * The site the whole application works on, wherever it is chosen: the switcher in the side panel
 * and the phone header, and the "Choose a site" state of the tabs. Lists the connected
 * controller's sites; choosing one selects it for every tab (and the controller remembers it).
 */
class SiteSwitcherModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList siteNames READ siteNames NOTIFY changed)
    /** The sites as drop-down options: { index, name } each. */
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    /** The chosen site's row in `siteNames`, or -1. */
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY changed)
    /** More than one site: there is something to switch. */
    Q_PROPERTY(bool available READ available NOTIFY changed)
    /** The site offered first while none is chosen (the controller's default site), or "". */
    Q_PROPERTY(QString suggestedName READ suggestedName NOTIFY changed)
    /** Connected to a controller with sites, none of them chosen: the tabs ask for a choice. */
    Q_PROPERTY(bool needsChoice READ needsChoice NOTIFY changed)

  public:
    explicit SiteSwitcherModel(QObject *parent = nullptr);

    QStringList siteNames() const;
    QVariantList options() const;
    int selectedIndex() const;
    QString selectedName() const;
    bool available() const;
    bool needsChoice() const;
    QString suggestedName() const;

    /** Works on the site at `index`; anything else (or the chosen site again) changes nothing. */
    Q_INVOKABLE void select(int index);
    /** Works on the suggested site. */
    Q_INVOKABLE void selectSuggested();

  Q_SIGNALS:
    void changed();

  protected:
    void attached() override;
};
