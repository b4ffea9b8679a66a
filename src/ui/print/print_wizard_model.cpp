/*
 * Collects the wizard's choices (format, ticked vouchers, label size, layout and WiFi fields) and
 * turns them into a `PrintDocumentPlan`, which the previews, printing and sharing all work from.
 * Setters emit `changed`, which schedules one preview update per event loop turn. The steps run
 * from format to output, with the set-up step between them for labels only. Printing and sharing
 * take a plan first, set the busy flag to hold off a second output and step changes, and finish in
 * a coroutine that clears the flag if the model still exists.
 */
#include "ui/print/print_wizard_model.h"

#include "output/voucher_pdf.h"
#include "platform/file_export.h"
#include "platform/print_service.h"
#include "state/app_controller.h"
#include "state/label_template_store.h"
#include "state/providers.h"
#include "ui/common/app_context.h"
#include "ui/print/print_preview.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QTimer>

#include <cmath>

Q_LOGGING_CATEGORY(lcPrintWizard, "quorvel.print.wizard")

namespace {

// Stand in for the WiFi fields on a test label, which can therefore be printed before any network
// is entered.
const QString testSsid = QStringLiteral("TEST WLAN");
const QString testPayload = QStringLiteral("WIFI:T:nopass;S:TEST;;");

QString wholeNumber(double value) { return QString::number(qRound64(value)); }

/** A template's size as typed: at least one digit after the point ("89.0", "89.5"). */
QString decimalText(double value) {
    QString text = QString::number(value, 'f', 6);
    // 89.5 goes from "89.500000" to "89.5"; 89 goes from "89.000000" to "89." and gets one zero
    // back below.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('0');
    return text;
}

} // namespace

// ---- LabelWifiMemory ----

LabelWifiMemory *LabelWifiMemory::of(QObject *owner) {
    if (!owner)
        return nullptr;
    // The memory is a child of its owner, so it outlives a single wizard and the next one finds it
    // again. Only direct children count, so that one kept by a nested object is not taken.
    if (auto *memory = owner->findChild<LabelWifiMemory *>(QString(), Qt::FindDirectChildrenOnly))
        return memory;
    return new LabelWifiMemory(owner);
}

std::optional<LabelWifiInputs> LabelWifiMemory::recall(const QString &scope) const {
    const auto it = m_inputs.constFind(scope);
    if (it == m_inputs.constEnd())
        return std::nullopt;
    return *it;
}

// ---- PrintSelectionModel ----

int PrintSelectionModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PrintSelectionModel::data(const QModelIndex &index, int role) const {
    // Also rejects rows beyond the end, so `at` below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case Qt::DisplayRole:
    case CodeRole:
        return row.code;
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> PrintSelectionModel::roleNames() const {
    return {{IdRole, "voucherId"}, {CodeRole, "code"}, {SelectedRole, "selected"}};
}

void PrintSelectionModel::reset(const QList<Voucher> &vouchers, const QSet<QString> &selected) {
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(vouchers.size());
    // Rows hold their own copy of the tick, so each change to the wizard's selection has to be
    // passed on to this model.
    for (const Voucher &v : vouchers)
        m_rows.append(Row{v.id, v.formattedCode(), selected.contains(v.id)});
    endResetModel();
}

void PrintSelectionModel::setSelected(const QString &id, bool selected) {
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // The loop does not stop at a match: rows that share an id are all updated.
        if (m_rows[i].id != id || m_rows[i].selected == selected)
            continue;
        m_rows[i].selected = selected;
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at, {SelectedRole});
    }
}

// ---- PrintWizardModel ----

PrintWizardModel::PrintWizardModel(QObject *parent)
    : ScreenModel(parent), m_selection(new PrintSelectionModel(this)), m_preview(new PrintPreview(this)),
      m_layoutPreview(new PrintPreview(this)) {
    // Setters need not touch the preview themselves; emitting `changed` is enough.
    QObject::connect(this, &PrintWizardModel::changed, this, &PrintWizardModel::schedulePreview);
    QObject::connect(this, &PrintWizardModel::layoutChanged, this, &PrintWizardModel::schedulePreview);
    QObject::connect(this, &PrintWizardModel::networksChanged, this, &PrintWizardModel::changed);
    QObject::connect(this, &PrintWizardModel::networksChanged, this, &PrintWizardModel::prefillWifi);
}

PrintWizardModel::~PrintWizardModel() = default;

QList<VoucherLabelSize> PrintWizardModel::readyLabelSizes() {
    // Millimetres. `chooseReadySize` takes an index into this order, the same one `readySizes`
    // lists.
    return {{89, 36}, {54, 25}, {89, 41}, {89, 51}};
}

std::optional<VoucherLabelSize> PrintWizardModel::parseLabelSize(const QString &width, const QString &height) {
    auto read = [](QString text) -> std::optional<double> {
        // Both decimal signs work: "89,5" reads as 89.5. Text with two of them, such as "1,234.5",
        // is not a number and is refused.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        // NaN needs its own check: it compares false with every bound and would pass the range
        // test below.
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        return value;
    };
    const auto w = read(width);
    const auto h = read(height);
    // The bounds belong to the range: 30 × 20 and 150 × 100 are accepted, 29.9 × 20 is not.
    if (!w || !h || *w < 30 || *w > 150 || *h < 20 || *h > 100)
        return std::nullopt;
    return VoucherLabelSize{*w, *h};
}

QList<WifiNetwork> PrintWizardModel::offeredNetworks(const QList<WifiNetwork> &networks) {
    QList<WifiNetwork> special;
    for (const WifiNetwork &n : networks)
        if (n.guest || n.manual)
            special.append(n);
    // One guest or manual network is enough to leave out the ordinary ones; with none, the full
    // list is offered.
    return special.isEmpty() ? networks : special;
}

Voucher PrintWizardModel::testVoucher() {
    // The fixed values make two test plans compare equal, so the preview is not rebuilt for each.
    Voucher v;
    v.id = QStringLiteral("print-test");
    v.code = QStringLiteral("TEST");
    v.name = QStringLiteral("TEST");
    v.expired = false;
    return v;
}

void PrintWizardModel::attached() {
    AppController *c = controller();
    // A memory set before attachment is kept. This comes before the networks are announced below,
    // so that remembered inputs win over the first offered network.
    if (!m_wifiMemory)
        setWifiMemory(LabelWifiMemory::of(context()));
    // Without networks of its own the wizard offers the state's visible ones, as they change.
    QObject::connect(c, &AppController::wifiNetworksChanged, this, [this] {
        if (!m_ownNetworks)
            Q_EMIT networksChanged();
    });
    QObject::connect(c, &AppController::hiddenWifiSsidsChanged, this, [this] {
        if (!m_ownNetworks)
            Q_EMIT networksChanged();
    });
    // Before attachment there was no controller to ask, so whatever shows or prefills networks is
    // told now.
    if (!m_ownNetworks)
        Q_EMIT networksChanged();
}

QVariantList PrintWizardModel::vouchers() const {
    QVariantList list;
    list.reserve(m_vouchers.size());
    for (const Voucher &v : m_vouchers)
        list.append(QVariant::fromValue(v));
    return list;
}

void PrintWizardModel::setVouchers(const QVariantList &vouchers) {
    QList<Voucher> list;
    list.reserve(vouchers.size());
    // Entries of another type are skipped.
    for (const QVariant &value : vouchers)
        if (value.canConvert<Voucher>())
            list.append(value.value<Voucher>());
    setVoucherList(list);
}

void PrintWizardModel::setVoucherList(const QList<Voucher> &vouchers) {
    m_vouchers = vouchers;
    // Every voucher given starts ticked.
    m_selected.clear();
    for (const Voucher &v : m_vouchers)
        m_selected.insert(v.id);
    // The ticks and the row model are brought up to date before the signals, so listeners find
    // them in agreement.
    m_selection->reset(m_vouchers, m_selected);
    Q_EMIT vouchersChanged();
    Q_EMIT changed();
}

QVariantList PrintWizardModel::wifiNetworks() const {
    QVariantList list;
    for (const WifiNetwork &n : networks())
        list.append(QVariant::fromValue(n));
    return list;
}

void PrintWizardModel::setWifiNetworks(const QVariantList &networks) {
    QList<WifiNetwork> list;
    for (const QVariant &value : networks)
        if (value.canConvert<WifiNetwork>())
            list.append(value.value<WifiNetwork>());
    setNetworkList(list);
}

void PrintWizardModel::setNetworkList(const QList<WifiNetwork> &networks) {
    // Even an empty list counts as the wizard's own; from then on the controller's networks are
    // not used.
    m_ownNetworks = networks;
    Q_EMIT networksChanged();
}

QList<WifiNetwork> PrintWizardModel::networks() const {
    if (m_ownNetworks)
        return *m_ownNetworks;
    return controller() ? controller()->state().visibleWifiNetworks() : QList<WifiNetwork>();
}

void PrintWizardModel::setLanguage(const QString &language) {
    if (m_language == language)
        return;
    m_language = language;
    Q_EMIT changed();
}

QStringList PrintWizardModel::steps() const {
    if (m_labelMode)
        return {tr("Format"), tr("Set up"), tr("Preview & output")};
    return {tr("Format"), tr("Preview & output")};
}

int PrintWizardModel::stepPosition() const {
    // The card sheet has no set-up step, so its output step is the second entry of `steps()`,
    // position 1.
    if (m_step == OutputStep)
        return m_labelMode ? 2 : 1;
    return m_step;
}

void PrintWizardModel::setLabelMode(bool on) {
    if (m_labelMode == on || m_busy)
        return;
    m_labelMode = on;
    Q_EMIT changed();
}

void PrintWizardModel::setTestLabel(bool on) {
    if (m_testLabel == on)
        return;
    m_testLabel = on;
    Q_EMIT changed();
}

int PrintWizardModel::selectedCount() const {
    // Counts over the vouchers, not the set of ids, to match the length of `selectedVouchers`: a
    // repeated id counts twice, and a ticked id without a voucher not at all.
    int count = 0;
    for (const Voucher &v : m_vouchers)
        count += m_selected.contains(v.id) ? 1 : 0;
    return count;
}

void PrintWizardModel::setWidthText(const QString &text) {
    if (m_widthText == text)
        return;
    m_widthText = text;
    Q_EMIT changed();
}

void PrintWizardModel::setHeightText(const QString &text) {
    if (m_heightText == text)
        return;
    m_heightText = text;
    Q_EMIT changed();
}

QVariantList PrintWizardModel::readySizes() const {
    // The mark follows the size as parsed, so typing "89,0" and "36" also marks the first ready
    // size.
    const auto current = labelSize();
    QVariantList list;
    for (const VoucherLabelSize &s : readyLabelSizes())
        list.append(QVariantMap{{QStringLiteral("label"), wholeNumber(s.width) + QStringLiteral(" × ") +
                                                              wholeNumber(s.height) + QStringLiteral(" mm")},
                                {QStringLiteral("width"), s.width},
                                {QStringLiteral("height"), s.height},
                                {QStringLiteral("chosen"), current && *current == s}});
    return list;
}

void PrintWizardModel::chooseReadySize(int index) {
    const auto sizes = readyLabelSizes();
    if (m_busy || index < 0 || index >= sizes.size())
        return;
    // Both texts change before the one signal, so no listener sees the new width with the old
    // height.
    m_widthText = wholeNumber(sizes[index].width);
    m_heightText = wholeNumber(sizes[index].height);
    Q_EMIT changed();
}

void PrintWizardModel::setSsid(const QString &ssid) {
    if (m_ssid == ssid)
        return;
    m_ssid = ssid;
    // From the first edit on, neither a remembered entry nor a prefill may overwrite the fields.
    m_wifiSettled = true;
    rememberWifi();
    Q_EMIT changed();
}

void PrintWizardModel::setPassword(const QString &password) {
    if (m_password == password)
        return;
    m_password = password;
    m_wifiSettled = true;
    rememberWifi();
    Q_EMIT changed();
}

void PrintWizardModel::setOpenWifi(bool on) {
    if (m_openWifi == on)
        return;
    m_openWifi = on;
    m_wifiSettled = true;
    rememberWifi();
    Q_EMIT changed();
}

QString PrintWizardModel::wifiScope() const {
    // Inputs are remembered per selected site, so one site's network is not recalled for another.
    if (controller() && controller()->state().selectedSite)
        return controller()->state().selectedSite->id;
    return {};
}

void PrintWizardModel::setWifiMemory(LabelWifiMemory *memory) {
    m_wifiMemory = memory;
    if (m_wifiMemory && !m_wifiSettled) {
        if (const auto inputs = m_wifiMemory->recall(wifiScope())) {
            // Assigned directly: `setSsid` would store the new name with the old password before
            // the rest was recalled.
            m_ssid = inputs->ssid;
            m_password = inputs->password;
            m_openWifi = inputs->openWifi;
            m_chosenName = inputs->network;
            m_wifiSettled = true;
            Q_EMIT changed();
            return;
        }
    }
    prefillWifi();
}

void PrintWizardModel::rememberWifi() {
    if (m_wifiMemory)
        m_wifiMemory->remember(wifiScope(), LabelWifiInputs{m_ssid, m_password, m_openWifi, m_chosenName});
}

void PrintWizardModel::prefillWifi() {
    // The drop-down opens on the first offered network, so its values are what the fields hold.
    if (m_wifiSettled || !m_ssid.isEmpty() || !m_password.isEmpty())
        return;
    const QList<WifiNetwork> offered = controllerNetworks();
    if (offered.isEmpty())
        return;
    applyNetwork(offered.first());
}

void PrintWizardModel::applyNetwork(const WifiNetwork &network) {
    m_ssid = network.name;
    // An unknown password becomes empty text; `passwordNote` looks at the network itself to tell
    // it from a known empty one.
    m_password = network.password.value_or(QString());
    m_openWifi = false;
    m_chosenName = network.name;
    Q_EMIT changed();
}

int PrintWizardModel::chosenNetwork() const {
    // Only while the fields still hold that network's name; typed over, the drop-down shows its placeholder.
    if (m_chosenName.isEmpty() || m_ssid != m_chosenName)
        return -1;
    // Gives -1 when the network is no longer offered, and the first match when names repeat.
    return int(controllerNetworkNames().indexOf(m_chosenName));
}

QString PrintWizardModel::passwordNote() const {
    const int chosen = chosenNetwork();
    if (chosen < 0 || m_openWifi || !m_password.isEmpty())
        return {};
    // The index comes from names listed in the same order as these networks, so it fits this list.
    const WifiNetwork network = controllerNetworks().at(chosen);
    if (network.password)
        return {};
    return tr("The password of this network is not known here. Type it in, or add it on the WiFi tab.");
}

std::optional<QString> PrintWizardModel::wifiQrData() const {
    // Spaces around the name are dropped, but those in the password are kept, since they can
    // belong to it.
    return wifiJoinQrData(m_ssid.trimmed(), m_password, m_openWifi);
}

bool PrintWizardModel::labelReady() const {
    // Only what the layout shows is required: with both the QR code and the WiFi name off, empty
    // WiFi fields are fine.
    if (m_layout.showQr && !wifiQrData())
        return false;
    if (m_layout.showWifi && m_ssid.trimmed().isEmpty())
        return false;
    return true;
}

QStringList PrintWizardModel::controllerNetworkNames() const {
    QStringList names;
    for (const WifiNetwork &n : controllerNetworks())
        names.append(n.name);
    return names;
}

void PrintWizardModel::chooseNetwork(int index) {
    const QList<WifiNetwork> offered = controllerNetworks();
    if (index < 0 || index >= offered.size())
        return;
    // Set before the network is applied, because that emits `changed`.
    m_wifiSettled = true;
    applyNetwork(offered[index]);
    // Has to follow `applyNetwork`, as it stores what the fields hold at this moment.
    rememberWifi();
}

QList<Voucher> PrintWizardModel::selectedVouchers() const {
    QList<Voucher> list;
    for (const Voucher &v : m_vouchers)
        if (m_selected.contains(v.id))
            list.append(v);
    return list;
}

bool PrintWizardModel::readyToOutput() const {
    if (!m_labelMode)
        return selectedCount() > 0;
    if (!labelSize())
        return false;
    // A test label needs only a valid size. Real labels also need at least one ticked voucher and
    // the WiFi data their layout shows.
    return m_testLabel || (labelReady() && selectedCount() > 0);
}

bool PrintWizardModel::nextEnabled() const {
    switch (m_step) {
    case FormatStep:
        return true;
    case SetupStep:
        return readyToOutput();
    default:
        return false;
    }
}

bool PrintWizardModel::hasPreviewContent() const {
    // The test label counts only in label mode; left on, it does not give an empty card sheet
    // content.
    return (m_labelMode && m_testLabel) || selectedCount() > 0;
}

QString PrintWizardModel::summary() const {
    const QString selected = tr("%1 vouchers selected").arg(selectedCount());
    if (!m_labelMode)
        return selected + QStringLiteral(" · A4");
    // Shows the size as typed, even while it cannot be parsed.
    return (m_testLabel ? tr("Test label") : selected) + QStringLiteral(" · ") + m_widthText +
           QStringLiteral(" × ") + m_heightText + QStringLiteral(" mm");
}

void PrintWizardModel::setLayout(const VoucherLabelLayout &layout) {
    if (m_layout == layout)
        return;
    m_layout = layout;
    Q_EMIT layoutChanged();
    Q_EMIT changed();
}

void PrintWizardModel::setLayoutValue(const QString &field, const QVariant &value) {
    // Edits go to a copy, so a refused value leaves the layout untouched and emits nothing.
    VoucherLabelLayout next = m_layout;
    // Sliders move in steps of 0.1: the value is kept at one decimal, inside its range.
    auto tenth = [&](double low, double high) {
        // For the font scale, 1.26 becomes 1.3, and 1.74 becomes 1.7 and then the upper bound 1.5.
        // A value that is not a number reads as 0 and ends at the lower bound.
        return std::clamp(std::round(value.toDouble() * 10) / 10, low, high);
    };
    // The limit equals `LabelLayoutEditorModel::maxTextLength`, so text cut there is not cut again
    // here.
    if (field == QLatin1String("heading"))
        next.heading = value.toString().left(100);
    else if (field == QLatin1String("footer"))
        next.footer = value.toString().left(100);
    else if (field == QLatin1String("qrPosition")) {
        const QString position = value.toString();
        if (position != QLatin1String("left") && position != QLatin1String("right") &&
            position != QLatin1String("top"))
            return;
        next.qrPosition = position;
    } else if (field == QLatin1String("fontScale"))
        next.fontScale = tenth(0.7, 1.5);
    else if (field == QLatin1String("qrScale"))
        next.qrScale = tenth(0.6, 1.2);
    else if (field == QLatin1String("marginMm"))
        next.marginMm = tenth(1.0, 5.0);
    else if (field == QLatin1String("centerText"))
        next.centerText = value.toBool();
    else if (field == QLatin1String("showQr"))
        next.showQr = value.toBool();
    else if (field == QLatin1String("showWifi"))
        next.showWifi = value.toBool();
    else if (field == QLatin1String("showName"))
        next.showName = value.toBool();
    else if (field == QLatin1String("showDuration"))
        next.showDuration = value.toBool();
    else {
        qCWarning(lcPrintWizard) << "no layout field" << field;
        return;
    }
    setLayout(next);
}

void PrintWizardModel::resetLayout() { setLayout(VoucherLabelLayout{}); }

void PrintWizardModel::applyTemplate(const LabelTemplate &labelTemplate) {
    m_widthText = decimalText(labelTemplate.width);
    m_heightText = decimalText(labelTemplate.height);
    // `setLayout` stays silent for an equal layout, yet the size may have changed, so the signal
    // is sent here.
    if (m_layout == labelTemplate.layout) {
        Q_EMIT changed();
        return;
    }
    setLayout(labelTemplate.layout);
}

void PrintWizardModel::setSelected(const QString &id, bool selected) {
    if (selected == m_selected.contains(id))
        return;
    if (selected)
        m_selected.insert(id);
    else
        m_selected.remove(id);
    // Touches only the rows of this id, which leaves the rest of the list in place.
    m_selection->setSelected(id, selected);
    Q_EMIT changed();
}

void PrintWizardModel::selectAll(bool selected) {
    if (m_busy)
        return;
    bool any = false;
    for (const Voucher &v : std::as_const(m_vouchers)) {
        if (selected == m_selected.contains(v.id))
            continue;
        any = true;
        if (selected)
            m_selected.insert(v.id);
        else
            m_selected.remove(v.id);
    }
    if (!any)
        return;
    // One reset instead of a signal per row, and only if some tick really changed.
    m_selection->reset(m_vouchers, m_selected);
    Q_EMIT changed();
}

void PrintWizardModel::go(int step) {
    // Checks nothing itself: `next` and `back` decide whether the step is allowed.
    m_step = step;
    Q_EMIT changed();
    Q_EMIT stepEntered();
}

bool PrintWizardModel::next() {
    if (m_busy || !nextEnabled())
        return false;
    // The card sheet goes straight from format to output.
    if (m_step == FormatStep)
        go(m_labelMode ? SetupStep : OutputStep);
    else
        go(OutputStep);
    return true;
}

bool PrintWizardModel::back() {
    if (m_busy || m_step == FormatStep)
        return false;
    // From output, labels return to set-up and the card sheet to format; from set-up the way leads
    // to format.
    go(m_step == OutputStep && m_labelMode ? SetupStep : FormatStep);
    return true;
}

void PrintWizardModel::setBusy(bool busy) {
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT changed();
}

PrintDocumentPlan PrintWizardModel::documentPlan() const {
    // The plan is a copy of the current choices, so edits made during an output do not reach it.
    PrintDocumentPlan plan;
    plan.language = m_language;
    plan.labels = m_labelMode;
    if (!m_labelMode) {
        plan.vouchers = selectedVouchers();
        if (const AppController *app = controller())
            plan.network = app->state().guestNetworkName();
        return plan;
    }
    plan.layout = m_layout;
    // The default size only fills the gap for an invalid input; printing and sharing check the
    // size before they ask for a plan.
    plan.size = labelSize().value_or(VoucherLabelSize{});
    if (m_testLabel) {
        plan.vouchers = {testVoucher()};
        plan.wifiName = testSsid;
        plan.qrData = testPayload;
    } else {
        plan.vouchers = selectedVouchers();
        plan.wifiName = m_ssid.trimmed();
        // Missing QR data becomes empty text, which `labelReady` lets through only if the layout
        // hides the code.
        plan.qrData = wifiQrData().value_or(QString());
    }
    return plan;
}

void PrintWizardModel::schedulePreview() {
    if (m_previewScheduled)
        return;
    m_previewScheduled = true;
    // Several inputs change in one turn (a template, a ready size): one request for all of them.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so a change made during it schedules another.
        m_previewScheduled = false;
        updatePreview();
    });
}

void PrintWizardModel::setLayoutEditorOpen(bool open) {
    if (m_layoutEditorOpen == open)
        return;
    m_layoutEditorOpen = open;
    Q_EMIT changed();
}

PrintDocumentPlan PrintWizardModel::layoutPlan() const {
    PrintDocumentPlan plan = documentPlan();
    // In card mode `documentPlan` leaves out layout and size, so all three are set here.
    plan.labels = true;
    plan.layout = m_layout;
    plan.size = labelSize().value_or(VoucherLabelSize{});
    const QList<Voucher> selected = selectedVouchers();
    // With nothing ticked the test voucher stands in. The typed WiFi values stay if they suffice
    // for the layout; otherwise, or for a test label, the test values are used.
    if (m_testLabel || selected.isEmpty()) {
        plan.vouchers = {testVoucher()};
        if (m_testLabel || !labelReady()) {
            plan.wifiName = testSsid;
            plan.qrData = testPayload;
        }
    } else {
        // One label is enough to judge a layout and keeps rebuilding quick while a slider moves.
        plan.vouchers = {selected.first()};
    }
    return plan;
}

void PrintWizardModel::updatePreview() {
    // Needs a valid size too, so the layout preview empties while the size is being retyped and
    // comes back once it parses.
    const bool editing = m_step == SetupStep && m_layoutEditorOpen && labelSize();
    if (editing)
        m_layoutPreview->request(layoutPlan());
    else if (m_layoutPreview->status() != PrintPreview::Status::Empty)
        m_layoutPreview->clear();
    // An invalid size blocks only labels; the card sheet does not use it.
    const bool shown = m_step == OutputStep && hasPreviewContent() && (!m_labelMode || labelSize());
    if (!shown) {
        if (m_preview->status() != PrintPreview::Status::Empty)
            m_preview->clear();
        return;
    }
    // May follow every change, because a plan equal to the current one is ignored.
    m_preview->request(documentPlan());
}

PrintService *PrintWizardModel::printService() const {
    // A service set on the model comes first, then the application's, and the default only without
    // a context.
    if (m_printService)
        return m_printService;
    if (AppContext *b = context())
        return b->container().read(printServiceProvider).get();
    return defaultPrintService();
}

ShareSheet *PrintWizardModel::shareSheet() const {
    if (m_shareSheet)
        return m_shareSheet;
    if (AppContext *b = context())
        return b->container().read(shareSheetProvider).get();
    return defaultShareSheet();
}

void PrintWizardModel::print() {
    if (m_busy || !readyToOutput())
        return;
    PrintService *service = printService();
    const PrintDocumentPlan plan = documentPlan();
    // Set before the coroutine starts, so a second tap finds the wizard busy.
    setBusy(true);
    auto run = [](QPointer<PrintWizardModel> self, PrintDocumentPlan plan, PrintService *service) -> QCoro::Task<> {
        // The exception stays in the task and surfaces where `guarded` awaits it.
        if (!service)
            throw std::runtime_error("no print service");
        // Without any printer the system dialog would open empty: say so and offer the PDF.
        auto listed = service->printers();
        const QStringList printers = co_await std::move(listed);
        if (printers.isEmpty()) {
            if (self)
                Q_EMIT self->noPrinter(tr("No printer is set up on this computer"));
            // Not a failure: `guarded` still clears the busy flag and emits `outputFinished`,
            // without `failed`.
            co_return;
        }
        if (plan.labels) {
            auto task = printVoucherLabels(plan.language, plan.vouchers, plan.layout, plan.size, plan.wifiName,
                                           plan.qrData, service);
            co_await std::move(task);
        } else {
            auto task = printVouchers(plan.language, plan.vouchers, service, plan.network);
            co_await std::move(task);
        }
    };
    // Awaiting the whole run in one place means every way out of it, by exception or not, clears
    // the busy flag.
    auto guarded = [](QPointer<PrintWizardModel> self, QCoro::Task<> task) -> QCoro::Task<> {
        QString failure;
        try {
            co_await std::move(task);
        } catch (const std::exception &e) {
            qCWarning(lcPrintWizard) << "printing failed:" << e.what();
            failure = tr("Printing failed. Check the printer or save the A4 sheet as a PDF.");
        } catch (...) {
            failure = tr("Printing failed. Check the printer or save the A4 sheet as a PDF.");
        }
        // The wizard may have been closed while the print dialog was open.
        if (!self)
            co_return;
        // Cleared before the signals, so a handler may start another output at once.
        self->setBusy(false);
        if (!failure.isEmpty())
            Q_EMIT self->failed(failure);
        Q_EMIT self->outputFinished();
    };
    // A QCoro task starts when it is called, so `run` is already under way, up to its first wait,
    // when `guarded` receives it.
    guarded(QPointer<PrintWizardModel>(this), run(QPointer<PrintWizardModel>(this), plan, service));
}

void PrintWizardModel::sharePdf() {
    if (m_busy || !readyToOutput())
        return;
    ShareSheet *sheet = shareSheet();
    const PrintDocumentPlan plan = documentPlan();
    setBusy(true);
    auto run = [](QPointer<PrintWizardModel> self, PrintDocumentPlan plan, ShareSheet *sheet) -> QCoro::Task<> {
        bool ok = true;
        try {
            // Thrown inside the try block, so a missing sheet is reported the same way as a failed
            // share.
            if (!sheet)
                throw std::runtime_error("no share sheet");
            if (plan.labels) {
                auto task = shareVoucherLabelPdf(plan.language, plan.vouchers, plan.layout, plan.size, plan.wifiName,
                                                 plan.qrData, sheet);
                co_await std::move(task);
            } else {
                auto task = shareVoucherPdf(plan.language, plan.vouchers, sheet, plan.network);
                co_await std::move(task);
            }
        } catch (const std::exception &e) {
            qCWarning(lcPrintWizard) << "sharing failed:" << e.what();
            ok = false;
        } catch (...) {
            ok = false;
        }
        if (!self)
            co_return;
        self->setBusy(false);
        // `failed` comes before `outputFinished`, in the same order as for printing.
        if (!ok)
            Q_EMIT self->failed(tr("Printing failed. Check the printer or save the A4 sheet as a PDF."));
        Q_EMIT self->outputFinished();
    };
    run(QPointer<PrintWizardModel>(this), plan, sheet);
}

void PrintWizardModel::checkPrinters() {
    // Skipped during an output, but it does not set the busy flag itself, so the wizard stays
    // usable while the printers are listed.
    if (m_busy)
        return;
    PrintService *service = printService();
    auto run = [](QPointer<PrintWizardModel> self, PrintService *service) -> QCoro::Task<> {
        // Empty only when the query failed. A system without printers gives an empty list, which
        // still goes out through `printersListed`.
        std::optional<QStringList> names;
        try {
            if (!service)
                throw std::runtime_error("no print service");
            auto task = service->printers();
            names = co_await std::move(task);
        } catch (...) {
            names.reset();
        }
        if (!self)
            co_return;
        if (names)
            Q_EMIT self->printersListed(*names);
        else
            Q_EMIT self->failed(tr("Could not check the system printers."));
    };
    run(QPointer<PrintWizardModel>(this), service);
}
