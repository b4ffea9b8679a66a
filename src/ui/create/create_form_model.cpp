/*
 * Holds the voucher form and turns its inputs into a request. Inputs are kept as typed, and
 * minutes(), the limits, valid() and request() work out their results from them on each call, so
 * the setters only store and emit signals. Sites, progress and created vouchers are read from the
 * controller's state, whose changes attached() forwards to changed(). Stored choices arrive later
 * through loadSettings(), whose coroutine checks after waiting that the model still exists.
 * submit() and quickCreate() pass requests to the controller, and the result getters read the
 * vouchers it then holds.
 */
#include "ui/create/create_form_model.h"

#include "l10n/app_localizations.h"
#include "output/share.h"
#include "output/voucher_labels.h"
#include "platform/file_export.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/settings_store.h"
#include "ui/common/app_context.h"
#include "ui/create/validity_choice.h"
#include "ui/print/create_and_print.h"

#include <QPointer>

#include <algorithm>
#include <limits>

namespace {

/** The trimmed text as a decimal integer; absent when it is not one. */
std::optional<qint64> parseInteger(const QString &text) {
    // The whole text must be a base 10 number: "010" is 10, while "1.5", "0x10" and a number
    // beyond 64 bits are absent. Negative numbers pass, so callers check the range.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

CreateFormModel::CreateFormModel(QObject *parent) : ScreenModel(parent) {}

CreateFormModel::~CreateFormModel() { *m_alive = false; }

// The container is not owned and must outlive its use here. Set before attached(), it keeps the
// app's own container from being taken.
void CreateFormModel::useContainer(ProviderContainer &container) { m_container = &container; }

void CreateFormModel::attached() {
    AppController *c = controller();
    if (!m_container && context())
        m_container = &context()->container();
    // The properties read from the controller have changed() as their notify signal, so one
    // emission makes QML read them again.
    for (auto signal : {&AppController::creatingChanged, &AppController::createdChanged, &AppController::sitesChanged,
                        &AppController::selectedSiteChanged, &AppController::proxyInfoChanged})
        QObject::connect(c, signal, this, &CreateFormModel::changed);
    // An editor opened from the settings may have changed the presets under the form.
    QObject::connect(c, &AppController::settingsOpenChanged, this, [this] {
        // Reacts only to closing; while the settings are open, the presets may still be edited.
        if (controller() && !controller()->state().settingsOpen)
            reloadPresets();
    });
    Q_EMIT changed();
}

std::shared_ptr<SettingsStore> CreateFormModel::settings() const {
    return m_container ? m_container->read(settingsStoreProvider) : nullptr;
}

ShareSheet *CreateFormModel::shareSheet() const {
    return m_container ? m_container->read(shareSheetProvider).get() : nullptr;
}

QList<Voucher> CreateFormModel::created() const {
    // Returned by value, so a getter works on one steady list even if the controller replaces its
    // own.
    return controller() ? controller()->state().created : QList<Voucher>();
}

// Empty input means no limit and gives neither error nor value, so it is handled before parsing.
// With a range of 2 to 100000, "abc" gives the first error, "1" the second, and "2" the value 2,
// as both ends are included.
OptionalLimit CreateFormModel::optionalLimit(const QString &input, qint64 max, qint64 min, const QString &unit,
                                             const QString &language) {
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty())
        return {};
    const AppLocalizations l10n(language);
    const std::optional<qint64> value = parseInteger(trimmed);
    if (!value)
        return {l10n.translate("CreateForm", "Numbers only."), std::nullopt};
    if (*value < min || *value > max)
        return {l10n.translate("CreateForm", "Must be between %1 and %2 %3.").arg(min).arg(max).arg(unit), std::nullopt};
    return {QString(), value};
}

bool CreateFormModel::hasChoice(qint64 minutes) const {
    // The choice is widened to 64 bits for the comparison, so a huge input such as 4294967356 is
    // not cut down to 60 and taken for that choice.
    return std::any_of(m_choices.begin(), m_choices.end(), [&](int c) { return c == minutes; });
}

void CreateFormModel::setLanguage(const QString &language) {
    if (language == m_language || language.isEmpty())
        return;
    m_language = language;
    // Errors, labels and titles notify through changed(), so languageChanged() alone would leave
    // them in the old language.
    Q_EMIT languageChanged();
    Q_EMIT changed();
}

void CreateFormModel::inputEdited() {
    // The input properties notify through inputsChanged(), the values derived from them through
    // changed(); an edit affects both.
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

// Makes one setter for each text input. Returning early on equal text keeps a two-way binding from
// going round in circles. Invalid text is stored too and judged later by valid() and the error
// getters.
#define QUORVEL_TEXT_SETTER(setter, member)                                                                        \
    void CreateFormModel::setter(const QString &text) {                                                           \
        if (member == text)                                                                                        \
            return;                                                                                                \
        member = text;                                                                                             \
        inputEdited();                                                                                             \
    }
QUORVEL_TEXT_SETTER(setNameText, m_name)
QUORVEL_TEXT_SETTER(setMinutesText, m_minutesText)
QUORVEL_TEXT_SETTER(setGuestsText, m_guests)
QUORVEL_TEXT_SETTER(setDataText, m_data)
QUORVEL_TEXT_SETTER(setRxText, m_rx)
QUORVEL_TEXT_SETTER(setTxText, m_tx)
#undef QUORVEL_TEXT_SETTER

void CreateFormModel::setCount(int count) {
    if (count == m_count)
        return;
    m_count = count;
    inputEdited();
}

// The chosen validity is left alone, so switching custom mode off goes back to it.
void CreateFormModel::setCustomMode(bool on) {
    if (on == m_customMode)
        return;
    m_customMode = on;
    Q_EMIT changed();
}

QVariantList CreateFormModel::validityOptions() const {
    QVariantList list;
    for (const int minutes : m_choices) {
        QVariantMap choice = validityChoice(m_language, minutes);
        // In custom mode no option is marked, although m_selected still holds one.
        choice.insert(QStringLiteral("selected"), !m_customMode && minutes == m_selected);
        list << choice;
    }
    return list;
}

QList<VoucherPreset> CreateFormModel::voucherPresets() const {
    // Only an absent list falls back to the defaults; a stored empty list stays empty. The
    // defaults are made anew on each call and so follow the language.
    return m_presets ? *m_presets : defaultVoucherPresets(m_language);
}

QVariantList CreateFormModel::presets() const {
    QVariantList list;
    // Until the load has ended it is not known whether presets are stored; the defaults would show
    // briefly and then be replaced.
    if (!m_loaded)
        return list;
    for (const VoucherPreset &p : voucherPresets())
        list << QVariantMap{{QStringLiteral("label"), p.label}, {QStringLiteral("print"), p.printAfterCreate}};
    return list;
}

QStringList CreateFormModel::siteNames() const {
    QStringList names;
    if (controller())
        for (const Site &site : controller()->state().sites)
            names << site.name;
    return names;
}

int CreateFormModel::selectedSiteIndex() const {
    if (!controller() || !controller()->state().selectedSite)
        return -1;
    const AppState &s = controller()->state();
    // Sites are matched by id, and the result is -1 when the selected one is not in the list.
    for (int i = 0; i < s.sites.size(); ++i)
        if (s.sites.at(i).id == s.selectedSite->id)
            return i;
    return -1;
}

bool CreateFormModel::showSiteSelect() const { return controller() && controller()->state().sites.size() > 1; }

std::optional<qint64> CreateFormModel::minutes() const {
    if (m_customMode)
        return parseInteger(m_minutesText);
    return m_selected;
}

QString CreateFormModel::customDurationHint() const {
    const std::optional<qint64> m = minutes();
    // There is no upper bound here: a duration above maxMinutes still gets a hint, though valid()
    // refuses it.
    return m && *m > 0 ? formatMinutes(m_language, *m) : QString();
}

OptionalLimit CreateFormModel::dataLimit() const {
    return optionalLimit(m_data, 1'048'576, 1, QStringLiteral("MB"), m_language);
}

OptionalLimit CreateFormModel::rxLimit() const {
    return optionalLimit(m_rx, 100'000, 2, QStringLiteral("kbit/s"), m_language);
}

OptionalLimit CreateFormModel::txLimit() const {
    return optionalLimit(m_tx, 100'000, 2, QStringLiteral("kbit/s"), m_language);
}

bool CreateFormModel::valid() const {
    const std::optional<qint64> m = minutes();
    if (!m || *m < 1 || *m > maxMinutes)
        return false;
    const std::optional<qint64> guests = parseInteger(m_guests);
    // Guests have no upper limit here; request() caps the number instead.
    if (!guests || *guests < 1)
        return false;
    if (m_count < 1)
        return false;
    // A blank optional limit has no error and so does not stop the form.
    return dataError().isEmpty() && rxError().isEmpty() && txError().isEmpty();
}

int CreateFormModel::maxCount() const {
    if (controller()) {
        const std::optional<ProxyInfo> &proxy = controller()->state().proxyInfo;
        // The second test asks whether a maximum was given, not whether it is above zero. A
        // maximum of 0 becomes 1, 500 stays, and 500000 becomes 100000; with none given the result
        // is 20.
        if (proxy && proxy->maxVouchersPerRequest)
            // A proxy that allows fewer than one voucher still lets the slider show one.
            return int(std::clamp<qint64>(*proxy->maxVouchersPerRequest, 1, 100'000));
    }
    return defaultMaxCount;
}

// The stored count is not changed: 50 shows as 20 under a maximum of 20, and as 50 again once the
// maximum allows it.
int CreateFormModel::sliderValue() const { return std::clamp(m_count, 1, maxCount()); }

bool CreateFormModel::canSaveAsPreset() const {
    const std::optional<qint64> m = minutes();
    // The whole form must be valid, so a wrong guest number also blocks saving a validity.
    return valid() && m && !hasChoice(*m);
}

bool CreateFormModel::creating() const { return controller() && controller()->state().creating; }

bool CreateFormModel::canQuickCreate() const {
    // The form's inputs play no part, because a preset brings its own values.
    return controller() && !controller()->state().creating && controller()->state().selectedSite.has_value();
}

bool CreateFormModel::canCreate() const { return valid() && canQuickCreate() && hasCreateScope(); }

// True without a controller, so a missing permission is not reported before one exists;
// canCreate() is still false then through canQuickCreate().
bool CreateFormModel::hasCreateScope() const { return !controller() || controller()->state().canCreateVouchers(); }

std::optional<CreateVoucherRequest> CreateFormModel::request() const {
    // valid() has parsed the minutes and guests successfully, which is what allows both to be
    // dereferenced below without another check.
    if (!valid())
        return std::nullopt;
    CreateVoucherRequest r;
    const QString name = m_name.trimmed();
    r.name = name.isEmpty() ? QStringLiteral("Voucher") : name;
    r.timeLimitMinutes = *minutes();
    // What the slider shows: a count chosen before a lower proxy maximum is not sent past it.
    r.count = sliderValue();
    // A number too large for an int is capped, not wrapped: 3000000000 becomes 2147483647.
    r.authorizedGuestLimit = int(std::min<qint64>(*parseInteger(m_guests), std::numeric_limits<int>::max()));
    // Blank limits stay absent in the request; they are not sent as zero.
    r.dataUsageLimitMBytes = dataLimit().value;
    r.rxRateLimitKbps = rxLimit().value;
    r.txRateLimitKbps = txLimit().value;
    return r;
}

bool CreateFormModel::hasResult() const { return !created().isEmpty(); }

int CreateFormModel::createdCount() const { return int(created().size()); }

QString CreateFormModel::resultTitle() const {
    const AppLocalizations l10n(m_language);
    const int n = createdCount();
    return n == 1 ? l10n.translate("CreateForm", "Voucher created")
                  : l10n.translate("CreateForm", "%1 vouchers created").arg(n);
}

QString CreateFormModel::primaryName() const {
    const QList<Voucher> list = created();
    return list.isEmpty() ? QString() : list.first().displayName();
}

QString CreateFormModel::primaryCode() const {
    const QList<Voucher> list = created();
    return list.isEmpty() ? QString() : list.first().formattedCode();
}

QString CreateFormModel::primaryRawCode() const {
    const QList<Voucher> list = created();
    return list.isEmpty() ? QString() : list.first().code;
}

QString CreateFormModel::primaryValidity() const {
    const QList<Voucher> list = created();
    if (list.isEmpty())
        return QString();
    const std::optional<QString> duration = VoucherLabels::durationLabel(m_language, list.first());
    // Also empty when the voucher has no duration label.
    return duration ? AppLocalizations(m_language).translate("CreateForm", "Valid for %1").arg(*duration) : QString();
}

QStringList CreateFormModel::moreCodes() const {
    QStringList codes;
    const QList<Voucher> list = created();
    // Starts at the second voucher, since the first is shown by the primary getters; a single
    // voucher gives an empty list.
    for (qsizetype i = 1; i < list.size(); ++i)
        codes << list.at(i).formattedCode();
    return codes;
}

namespace {

struct StoredLists {
    std::optional<qint64> lastCustom;
    QList<int> validity;
    std::optional<QList<VoucherPreset>> presets;
};

// The reads run one after the other and an exception ends them, so the caller gets all the lists
// or none. The store is taken by value to keep it alive between the waits.
QCoro::Task<StoredLists> readLists(std::shared_ptr<SettingsStore> store, bool withCustomMinutes) {
    StoredLists lists;
    if (withCustomMinutes)
        lists.lastCustom = co_await store->getLastCustomMinutes();
    lists.validity = co_await store->getValidityPresets();
    lists.presets = co_await store->getVoucherPresets();
    co_return lists;
}

} // namespace

void CreateFormModel::loadSettings() {
    const std::shared_ptr<SettingsStore> store = settings();
    if (!store)
        return;
    // The lambda captures nothing on purpose: captures would die with the temporary lambda at the
    // first wait, while parameters are copied into the coroutine. It starts at once, and dropping
    // the returned task does not cancel it.
    [](QPointer<CreateFormModel> self, std::shared_ptr<SettingsStore> store) -> QCoro::Task<> {
        StoredLists lists;
        try {
            lists = co_await readLists(store, true);
        } catch (...) {
            // Unreadable settings: the form keeps its initial choices.
            if (self) {
                // Marked as loaded even after a failure, or presets() would stay empty and
                // reloadPresets() would go on doing nothing.
                self->m_loaded = true;
                Q_EMIT self->changed();
            }
            co_return;
        }
        // The form may have been destroyed during the reads; the QPointer is null then.
        if (!self)
            co_return;
        if (lists.lastCustom) {
            self->m_minutesText = QString::number(*lists.lastCustom);
            Q_EMIT self->inputsChanged();
        }
        // An empty stored list keeps the choices already there.
        if (!lists.validity.isEmpty())
            self->m_choices = lists.validity;
        self->m_presets = lists.presets;
        // The selection must be one of the choices, or no option would be marked: with 30 and 120
        // stored, the initial 60 becomes 30.
        if (!self->m_choices.contains(self->m_selected))
            self->m_selected = self->m_choices.value(0, 60);
        // Set before the signal, because presets() returns nothing until then.
        self->m_loaded = true;
        Q_EMIT self->changed();
    }(QPointer<CreateFormModel>(this), store);
}

void CreateFormModel::reloadPresets() {
    const std::shared_ptr<SettingsStore> store = settings();
    // Before the first load has ended there is nothing to refresh, and that load brings the lists
    // itself.
    if (!store || !m_loaded)
        return;
    [](QPointer<CreateFormModel> self, std::shared_ptr<SettingsStore> store) -> QCoro::Task<> {
        StoredLists lists;
        try {
            // The custom minutes are left out so that a text being typed is not overwritten.
            lists = co_await readLists(store, false);
        } catch (...) {
            co_return;
        }
        if (!self)
            co_return;
        if (!lists.validity.isEmpty())
            self->m_choices = lists.validity;
        self->m_presets = lists.presets;
        if (!self->m_choices.contains(self->m_selected))
            self->m_selected = self->m_choices.value(0, 60);
        Q_EMIT self->changed();
    }(QPointer<CreateFormModel>(this), store);
}

void CreateFormModel::loadWifiNetworks() {
    if (controller())
        controller()->loadWifiNetworks();
}

void CreateFormModel::selectValidity(int minutes) {
    // Picking an offered validity ends custom mode, otherwise minutes() would go on reading the
    // typed text.
    m_customMode = false;
    m_selected = minutes;
    Q_EMIT changed();
}

void CreateFormModel::selectSite(int index) {
    if (!controller())
        return;
    // A copy of the list, so the site passed on stays valid even if selecting it changes the
    // controller's state.
    const QList<Site> sites = controller()->state().sites;
    if (index < 0 || index >= sites.size())
        return;
    controller()->selectSite(sites.at(index));
}

void CreateFormModel::quickCreate(int index) {
    const QList<VoucherPreset> list = voucherPresets();
    if (!canQuickCreate() || index < 0 || index >= list.size())
        return;
    const VoucherPreset preset = list.at(index);
    // Printing needs the app context; without one the vouchers are still created, just not
    // printed.
    if (!preset.printAfterCreate || !context()) {
        controller()->createVoucher(preset.toRequest());
        return;
    }
    [](QPointer<CreateFormModel> self, QPointer<AppController> controller, ProviderContainer *container,
       VoucherPreset preset, QString language) -> QCoro::Task<> {
        // An absent result means that nothing failed. The form may be gone by now, and then the
        // failure is not reported.
        const std::optional<QString> failure = co_await createAndPrint(controller, container, preset, language);
        if (self && failure)
            Q_EMIT self->printFailed(*failure);
    }(QPointer<CreateFormModel>(this), QPointer<AppController>(controller()), &context()->container(), preset,
      m_language);
}

void CreateFormModel::submit() {
    if (!canCreate())
        return;
    const std::optional<CreateVoucherRequest> r = request();
    if (!r)
        return;
    if (m_customMode) {
        // Saving the minutes is not awaited, so neither a slow nor a failing store holds up the
        // creation below.
        if (const std::shared_ptr<SettingsStore> store = settings())
            [](std::shared_ptr<SettingsStore> store, qint64 minutes) -> QCoro::Task<> {
                try {
                    co_await store->setLastCustomMinutes(minutes);
                } catch (...) {
                    // Only a convenience for the next start.
                }
            }(store, r->timeLimitMinutes);
    }
    controller()->createVoucher(*r);
}

void CreateFormModel::saveAsPreset() {
    const std::optional<qint64> m = minutes();
    if (!m || hasChoice(*m))
        return;
    // Collected in 64 bits so that a large typed number reaches the normalisation as it is and is
    // not cut to an int first.
    QList<qint64> values(m_choices.begin(), m_choices.end());
    values << *m;
    const QList<int> normalized = normalizeValidityPresets(values);
    const std::shared_ptr<SettingsStore> store = settings();
    if (!store)
        return;
    [](QPointer<CreateFormModel> self, std::shared_ptr<SettingsStore> store, QList<int> normalized,
       qint64 value) -> QCoro::Task<> {
        try {
            // Stored first and shown only afterwards, so the choices on screen do not get ahead of
            // what was saved.
            co_await store->setValidityPresets(normalized);
        } catch (...) {
            // The choices on screen stay as they were.
            co_return;
        }
        if (!self)
            co_return;
        self->m_choices = normalized;
        // Custom mode ends so that the new validity shows as the marked option.
        self->m_customMode = false;
        // A value above the range was dropped by the normalisation: keep a choice that exists.
        self->m_selected = normalized.contains(int(value)) ? int(value) : normalized.value(0, 60);
        Q_EMIT self->changed();
    }(QPointer<CreateFormModel>(this), store, normalized, *m);
}

void CreateFormModel::createAnother() {
    // Only the result is cleared; with no created vouchers hasResult() turns false, and the inputs
    // are not touched.
    if (controller())
        controller()->clearCreated();
}

QVariantList CreateFormModel::createdVouchers() const {
    QVariantList list;
    for (const Voucher &v : created())
        list << QVariant::fromValue(v);
    return list;
}

void CreateFormModel::copyPrimary() {
    // Copies the formatted code, not the raw one. Without a voucher the clipboard is left as it
    // is.
    const QString code = primaryCode();
    if (!code.isEmpty())
        DesktopShareSheet::copyText(code);
}

void CreateFormModel::sharePrimary() {
    const QList<Voucher> list = created();
    if (list.isEmpty())
        return;
    ShareContext context;
    context.language = m_language;
    context.sheet = shareSheet();
    // Without a controller the network name is passed as an empty string, and the voucher is
    // shared all the same.
    shareVoucher(context, list.first(), controller() ? controller()->state().guestNetworkName() : QString());
}
