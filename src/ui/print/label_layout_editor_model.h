#pragma once

#include "state/label_template_store.h"
#include "ui/print/print_wizard_model.h"
#include "ui/common/screen_model.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

/**
 * The label layout editor inside the print wizard's set-up step. It holds no layout of its
 * own: every change goes to the wizard, which owns the layout. It keeps the heading and footer
 * inputs, and the named templates of label size and layout in the label template store.
 */
class LabelLayoutEditorModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PrintWizardModel *wizard READ wizard WRITE setWizard NOTIFY wizardChanged)
    Q_PROPERTY(QString headingText READ headingText WRITE setHeadingText NOTIFY changed)
    Q_PROPERTY(QString footerText READ footerText WRITE setFooterText NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QStringList templateNames READ templateNames NOTIFY changed)
    /** The index of the chosen template in the list; -1 without one. */
    Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY changed)
    Q_PROPERTY(QString chosenName READ chosenName NOTIFY changed)
    Q_PROPERTY(bool hasChosen READ hasChosen NOTIFY changed)
    Q_PROPERTY(QString templateName READ templateName WRITE setTemplateName NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

  public:
    static constexpr int maxTextLength = 100;
    static constexpr int maxNameLength = 60;

    explicit LabelLayoutEditorModel(QObject *parent = nullptr);

    PrintWizardModel *wizard() const { return m_wizard; }
    void setWizard(PrintWizardModel *wizard);
    /** The store of the templates; by default the application's. */
    void setStore(std::shared_ptr<LabelTemplateStore> store) { m_store = std::move(store); }

    QString headingText() const { return m_heading; }
    void setHeadingText(const QString &text);
    QString footerText() const { return m_footer; }
    void setFooterText(const QString &text);
    bool loaded() const { return m_templates.has_value(); }
    const std::optional<QList<LabelTemplate>> &templates() const { return m_templates; }
    QStringList templateNames() const;
    int chosenIndex() const;
    QString chosenName() const { return m_chosen.value_or(QString()); }
    bool hasChosen() const { return m_chosen.has_value(); }
    QString templateName() const { return m_templateName; }
    void setTemplateName(const QString &name);
    bool saving() const { return m_saving; }
    bool failed() const { return m_failed; }
    bool canSave() const;

    /** Reads the templates; a failure leaves them unloaded and sets `failed`. */
    Q_INVOKABLE void load();
    /** Chooses the first template named like the one at `index`. */
    Q_INVOKABLE void chooseTemplate(int index);
    /** Saves the wizard's size and layout under the trimmed name. */
    Q_INVOKABLE void save();
    /** Deletes every template named like the chosen one. */
    Q_INVOKABLE void removeChosen();
    /** The default layout; heading and footer inputs empty, templates untouched. */
    Q_INVOKABLE void resetLayout();

  Q_SIGNALS:
    void wizardChanged();
    void changed();
    /** A load or write finished (for tests and the screen). */
    void settled();
    /** The template `name` was deleted from the store. */
    void removed(const QString &name);

  protected:
    void attached() override;

  private:
    std::shared_ptr<LabelTemplateStore> store();
    void write(bool remove);

    QPointer<PrintWizardModel> m_wizard;
    std::shared_ptr<LabelTemplateStore> m_store;
    QString m_heading;
    QString m_footer;
    std::optional<QList<LabelTemplate>> m_templates;
    std::optional<QString> m_chosen;
    QString m_templateName;
    bool m_saving = false;
    bool m_failed = false;
    bool m_loadStarted = false;
};
