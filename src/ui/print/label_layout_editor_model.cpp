/*
 * Keeps the editor's three text inputs and the list of named templates, and moves both to and from
 * the wizard and the store. A text edit is cut to length, kept here, then passed to the wizard,
 * whose change signal is relayed because `canSave` depends on the wizard's label size. Loading and
 * writing run as coroutines that may outlive the model, so they hold it by QPointer and the store
 * by shared pointer. Choosing, saving and deleting do nothing until a load has succeeded.
 */
#include "ui/print/label_layout_editor_model.h"

#include "ui/common/app_context.h"
#include "ui/print/print_wizard_model.h"

#include <QCoroTask>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLayoutEditor, "quorvel.print.templates")

namespace {

/** At most `length` characters, never ending inside a surrogate pair. */
QString limited(const QString &text, int length) {
    if (text.size() <= length)
        return text;
    qsizetype cut = length;
    // With a limit of 100, a pair at indexes 99 and 100 would be split, so 99 units are kept.
    // `length` must be at least 1 here.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace

LabelLayoutEditorModel::LabelLayoutEditorModel(QObject *parent) : ScreenModel(parent) {}

void LabelLayoutEditorModel::attached() {
    // An explicit `load()` before attachment sets the flag too, so the templates are not read
    // twice.
    if (!m_loadStarted)
        load();
}

void LabelLayoutEditorModel::setWizard(PrintWizardModel *wizard) {
    if (m_wizard == wizard)
        return;
    m_wizard = wizard;
    // The inputs start from the layout as it is when the editor opens.
    if (m_wizard) {
        m_heading = m_wizard->heading();
        m_footer = m_wizard->footer();
        QObject::connect(m_wizard, &PrintWizardModel::changed, this, &LabelLayoutEditorModel::changed);
    }
    Q_EMIT wizardChanged();
    Q_EMIT changed();
}

std::shared_ptr<LabelTemplateStore> LabelLayoutEditorModel::store() {
    if (!m_store) {
        // Whichever store is found first is kept, so loads and writes go to the same one.
        if (AppContext *b = context())
            m_store = b->container().read(labelTemplateStoreProvider);
        else
            m_store = std::make_shared<LabelTemplateStore>();
    }
    return m_store;
}

void LabelLayoutEditorModel::setHeadingText(const QString &text) {
    const QString value = limited(text, maxTextLength);
    if (m_heading == value)
        return;
    // Stored before the wizard is told: its change signal comes back through the relay, and
    // readers must then see the new text.
    m_heading = value;
    Q_EMIT changed();
    if (m_wizard)
        m_wizard->setLayoutValue(QStringLiteral("heading"), value);
}

void LabelLayoutEditorModel::setFooterText(const QString &text) {
    const QString value = limited(text, maxTextLength);
    if (m_footer == value)
        return;
    m_footer = value;
    Q_EMIT changed();
    if (m_wizard)
        m_wizard->setLayoutValue(QStringLiteral("footer"), value);
}

QStringList LabelLayoutEditorModel::templateNames() const {
    QStringList names;
    if (m_templates)
        for (const LabelTemplate &t : *m_templates)
            names.append(t.name);
    return names;
}

int LabelLayoutEditorModel::chosenIndex() const {
    if (!m_chosen || !m_templates)
        return -1;
    // Goes by name, so with duplicates it gives the first, the same one `chooseTemplate` takes.
    for (qsizetype i = 0; i < m_templates->size(); ++i)
        if (m_templates->at(i).name == *m_chosen)
            return int(i);
    return -1;
}

void LabelLayoutEditorModel::setTemplateName(const QString &name) {
    const QString value = limited(name, maxNameLength);
    if (m_templateName == value)
        return;
    m_templateName = value;
    Q_EMIT changed();
}

bool LabelLayoutEditorModel::canSave() const {
    return !m_saving && m_templates && m_wizard && m_wizard->labelSize() && !m_templateName.trimmed().isEmpty();
}

void LabelLayoutEditorModel::load() {
    m_loadStarted = true;
    // The lambda captures nothing and takes its state as parameters: those are copied into the
    // coroutine's frame, while captures would die with the lambda when `load` returns.
    auto run = [](QPointer<LabelLayoutEditorModel> self,
                  std::shared_ptr<LabelTemplateStore> store) -> QCoro::Task<> {
        std::optional<QList<LabelTemplate>> templates;
        try {
            templates = co_await store->load();
        } catch (const std::exception &e) {
            qCWarning(lcLayoutEditor) << "cannot read the label templates:" << e.what();
        } catch (...) {
            qCWarning(lcLayoutEditor) << "cannot read the label templates";
        }
        if (!self)
            co_return;
        // A failed reload only sets the flag; templates read earlier stay usable.
        if (templates) {
            self->m_templates = std::move(templates);
            self->m_failed = false;
        } else {
            self->m_failed = true;
        }
        Q_EMIT self->changed();
        Q_EMIT self->settled();
    };
    run(QPointer<LabelLayoutEditorModel>(this), store());
}

void LabelLayoutEditorModel::chooseTemplate(int index) {
    // Refused during a write, because its completion replaces both the list and the chosen name.
    if (!m_templates || m_saving || index < 0 || index >= m_templates->size())
        return;
    const QString name = m_templates->at(index).name;
    // The first template of that name.
    LabelTemplate chosen;
    for (const LabelTemplate &t : *m_templates)
        if (t.name == name) {
            chosen = t;
            break;
        }
    m_chosen = chosen.name;
    // Only the input is shortened. `m_chosen` keeps the full stored name, which deleting and
    // `chosenIndex` compare against.
    m_templateName = limited(chosen.name, maxNameLength);
    m_heading = chosen.layout.heading;
    m_footer = chosen.layout.footer;
    Q_EMIT changed();
    if (m_wizard)
        m_wizard->applyTemplate(chosen);
}

void LabelLayoutEditorModel::save() { write(false); }

void LabelLayoutEditorModel::removeChosen() {
    if (m_chosen)
        write(true);
}

void LabelLayoutEditorModel::resetLayout() {
    m_heading.clear();
    m_footer.clear();
    Q_EMIT changed();
    if (m_wizard)
        m_wizard->resetLayout();
}

void LabelLayoutEditorModel::write(bool remove) {
    const QString name = m_templateName.trimmed();
    if (!m_templates || m_saving)
        return;
    // Changes are made to a copy, so a failed write leaves the list in memory as it was.
    QList<LabelTemplate> next = *m_templates;
    std::optional<QString> chosenAfter;
    std::optional<QString> removedName;
    if (remove) {
        if (!m_chosen)
            return;
        const QString chosen = *m_chosen;
        removedName = chosen;
        next.removeIf([&](const LabelTemplate &t) { return t.name == chosen; });
    } else {
        // A size exists only when a wizard is set, so passing the check below also means
        // `m_wizard` can be dereferenced.
        const auto size = m_wizard ? m_wizard->labelSize() : std::nullopt;
        if (name.isEmpty() || !size)
            return;
        LabelTemplate t;
        t.name = name;
        t.width = size->width;
        t.height = size->height;
        t.layout = m_wizard->layout();
        // The same name (exactly) replaces that template in its place; otherwise it goes last.
        auto it = std::find_if(next.begin(), next.end(), [&](const LabelTemplate &x) { return x.name == name; });
        if (it != next.end())
            *it = t;
        else
            next.append(t);
        // A saved template becomes the chosen one; after a deletion this stays empty and nothing
        // is chosen.
        chosenAfter = name;
    }
    // Set before the coroutine starts. The whole list is written each time, so two overlapping
    // writes could undo one another.
    m_saving = true;
    m_failed = false;
    Q_EMIT changed();
    auto run = [](QPointer<LabelLayoutEditorModel> self, std::shared_ptr<LabelTemplateStore> store,
                  QList<LabelTemplate> next, std::optional<QString> chosenAfter,
                  std::optional<QString> removedName) -> QCoro::Task<> {
        bool ok = true;
        try {
            co_await store->save(next);
        } catch (const std::exception &e) {
            qCWarning(lcLayoutEditor) << "cannot store the label templates:" << e.what();
            ok = false;
        } catch (...) {
            ok = false;
        }
        if (!self)
            co_return;
        if (ok) {
            self->m_templates = std::move(next);
            self->m_chosen = std::move(chosenAfter);
        } else {
            self->m_failed = true;
        }
        // Cleared before `changed`, so that `canSave` is already right when it is read again.
        self->m_saving = false;
        Q_EMIT self->changed();
        Q_EMIT self->settled();
        // Comes last, when the list no longer holds the template.
        if (ok && removedName)
            Q_EMIT self->removed(*removedName);
    };
    run(QPointer<LabelLayoutEditorModel>(this), store(), std::move(next), std::move(chosenAfter),
        std::move(removedName));
}
