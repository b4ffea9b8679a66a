/*
 * Presents a site's vouchers as list rows that can be searched, filtered, selected, revoked and
 * exported. `m_all` holds the loaded list, `m_visible` the ascending indexes into it that are
 * shown, and `m_rowOfAll` the way back from index to row. Controller changes enter through
 * `reloadFrom`, search and filter changes through `rebuild`, and both turn the difference into row
 * signals. The selection is kept by voucher id, so it survives filtering and reloads. Revokes run
 * as coroutines on the controller and end in `finishRevoke`, which compares the requested ids with
 * what is still listed.
 */
#include "ui/vouchers/voucher_list_model.h"

#include "l10n/app_localizations.h"
#include "output/share.h"
#include "output/voucher_labels.h"
#include "state/app_controller.h"
#include "ui/common/app_context.h"

#include <QCoroTask>
#include <QLocale>
#include <QSet>
#include <QQuickWindow>

#include <algorithm>

namespace {

/** Above this many separate row ranges a keystroke resets the view instead of patching it. */
constexpr int kMaxPatchedRanges = 48;

QString guestsText(const QString &language, qint64 limit) {
    const AppLocalizations l10n(language);
    if (limit == 1)
        return l10n.translate("VoucherListModel", "1 guest");
    return l10n.translate("VoucherListModel", "%1 guests").arg(limit);
}

/** A run of consecutive rows [first, last]. */
struct Range {
    int first;
    int last;
};

/** Runs of the positions in `rows` (ascending) where `take(position)` holds. */
template <class Take> std::vector<Range> runs(int size, Take take) {
    // Positions 0, 1 and 4 give [0, 1] and [4, 4]: a position directly after the last run extends
    // it, any other opens a new one.
    std::vector<Range> result;
    for (int i = 0; i < size; ++i) {
        if (!take(i))
            continue;
        if (!result.empty() && result.back().last == i - 1)
            result.back().last = i;
        else
            result.push_back({i, i});
    }
    return result;
}

// Parameters are taken by value because the coroutine outlives the call that started it, and
// references would dangle after the first suspension. The model may be destroyed while the
// controller works, so its pointer is tested again afterwards; `done` is not called once the model
// is gone. Selection mode ends before `done`, so the selection is already cleared when the result
// is announced.
QCoro::Task<> revokeThenLeaveSelection(QPointer<VoucherListModel> model, QPointer<AppController> controller,
                                       QList<Voucher> vouchers, bool leaveSelection,
                                       std::function<void()> done) {
    if (controller)
        co_await controller->revokeVouchers(vouchers);
    if (!model)
        co_return;
    if (leaveSelection)
        model->setSelecting(false);
    done();
}

// The single-voucher counterpart: it leaves selection mode alone, and likewise drops `done` when
// the model went away during the wait.
QCoro::Task<> revokeOne(QPointer<AppController> controller, Voucher voucher, QPointer<VoucherListModel> model,
                        std::function<void()> done) {
    if (controller)
        co_await controller->revokeVoucher(voucher);
    if (model)
        done();
}

} // namespace

VoucherListModel::VoucherListModel(QObject *parent) : ScreenListModel(parent) {
    // The title is computed from the shown count, the total and the language, so a change of any
    // of them also counts as a title change.
    for (auto signal : {&VoucherListModel::countChanged, &VoucherListModel::totalCountChanged,
                        &VoucherListModel::languageChanged})
        QObject::connect(this, signal, this, &VoucherListModel::titleChanged);
    m_minute.setInterval(60 * 1000);
    QObject::connect(&m_minute, &QTimer::timeout, this, &VoucherListModel::tick);
    // Gives the time-dependent roles a valid moment before the first rebuild or tick.
    m_now = now();
}

VoucherListModel::~VoucherListModel() = default;

// The list is filled before the view binds to it where the engine is known that early: a reset
// while the screen is still being created would ask the view for delegates it cannot make yet.
void VoucherListModel::classBegin() {
    // Attached before the bindings are set, so a search typed before the list arrives filters it.
    if (AppContext *app = AppContext::of(this))
        attach(&app->controller(), app);
}


void VoucherListModel::languageFromApp(const QString &language) { setLanguage(language); }

void VoucherListModel::attached() {
    // The signals report only later changes, so after connecting, the current state is copied by
    // hand at the end of this method.
    AppController *c = controller();
    QObject::connect(c, &AppController::allVouchersChanged, this, &VoucherListModel::onVouchersChanged);
    QObject::connect(c, &AppController::loadingVouchersChanged, this, [this] {
        const bool loading = controller() && controller()->state().loadingVouchers;
        if (loading != m_loading) {
            m_loading = loading;
            Q_EMIT loadingChanged();
        }
    });
    QObject::connect(c, &AppController::proxyInfoChanged, this, &VoucherListModel::onCanRevokeChanged);
    // The list belongs to the site it was loaded for: another site's list is fetched at once, so a
    // revoke from this tab never names the old site's vouchers for long.
    QObject::connect(c, &AppController::selectedSiteChanged, this, [this] {
        // Without a selected site there is nothing to fetch.
        if (controller() && controller()->state().selectedSite)
            controller()->loadVouchers();
    });
    m_loading = c->state().loadingVouchers;
    m_canRevoke = c->state().canRevokeVouchers();
    reloadFrom(c->state().allVouchers);
    // The timer runs only from here on; a model that was never attached does not tick.
    m_minute.start();
}

void VoucherListModel::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
    tick();
}

// An empty clock function means the system time.
QDateTime VoucherListModel::now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

bool VoucherListModel::loading() const { return m_loading; }

bool VoucherListModel::canRevoke() const { return m_canRevoke; }

void VoucherListModel::onCanRevokeChanged() {
    const bool can = controller() && controller()->state().canRevokeVouchers();
    if (can == m_canRevoke)
        return;
    m_canRevoke = can;
    // `setSelecting(false)` works even though the right is already gone, because only switching on
    // is guarded. It also clears the selection, so no marked vouchers remain that cannot be
    // revoked.
    if (!can)
        setSelecting(false);
    Q_EMIT canRevokeChanged();
}

// ---- Rows ----

int VoucherListModel::rowCount(const QModelIndex &parent) const {
    // A flat list: a row has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_visible.size());
}

QHash<int, QByteArray> VoucherListModel::roleNames() const {
    return {{VoucherIdRole, "voucherId"},
            {CodeRole, "code"},
            {FormattedCodeRole, "formattedCode"},
            {DisplayNameRole, "displayName"},
            {DurationLineRole, "durationLine"},
            {GuestChipRole, "guestChip"},
            {RemainingChipRole, "remainingChip"},
            {ExpiredRole, "expired"},
            {SelectedRole, "selected"},
            {VoucherRole, "voucher"}};
}

QVariant VoucherListModel::data(const QModelIndex &index, int role) const {
    // Turns away invalid and out-of-range rows, which keeps the unchecked `m_visible` access below
    // within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // From here on `at` is an index into `m_all`, not a row.
    const int at = m_visible[std::size_t(index.row())];
    // Single fields come straight from the list; the rest from the voucher's record.
    switch (role) {
    case VoucherIdRole:
        return m_all.idAt(at);
    case CodeRole:
        return m_all.codeAt(at);
    case ExpiredRole:
        // Judged by the stored `m_now` rather than a fresh clock reading, so that all rows agree
        // on one moment until the next tick or rebuild.
        return expiredAt(at, m_now.toMSecsSinceEpoch());
    case SelectedRole:
        return m_selection.contains(m_all.idAt(at));
    default:
        break;
    }
    const Voucher v = m_all.at(at);
    switch (role) {
    case Qt::DisplayRole:
    case FormattedCodeRole:
        return v.formattedCode();
    case DisplayNameRole:
        return v.displayName();
    case DurationLineRole: {
        // Without a duration the whole line is empty, even when a guest limit exists. With a
        // duration and a limit of 5 it reads as the duration, a dot and "5 guests".
        const std::optional<QString> duration = VoucherLabels::durationLabel(m_language, v);
        if (!duration)
            return QString();
        if (!v.authorizedGuestLimit)
            return *duration;
        return *duration + QStringLiteral(" · ") + guestsText(m_language, *v.authorizedGuestLimit);
    }
    case GuestChipRole:
        return VoucherLabels::guestUsageLabel(m_language, v).value_or(QString());
    case RemainingChipRole:
        return VoucherLabels::remainingLabel(m_language, v, m_now).value_or(QString());
    case VoucherRole:
        return QVariant::fromValue(v);
    default:
        return {};
    }
}

// ---- Search, filter and the shown rows ----

bool VoucherListModel::expiredAt(int allIndex, qint64 nowMs) const {
    // The flag in the list wins; otherwise the expiry time decides, and reaching it exactly
    // already counts as expired (expiry 1000 at time 1000). A voucher with neither flag nor expiry
    // time stays active.
    if (m_all.expiredFlagAt(allIndex))
        return true;
    const std::optional<qint64> expires = m_all.expiresAtMSecs(allIndex);
    return expires && *expires <= nowMs;
}

// The filter is checked first, then the query against code or name. `query` is trimmed and
// lower-cased, `compact` is the same without dashes and spaces. A query such as "-" leaves
// `compact` empty, and since every text contains the empty text, the code test must be skipped
// then or all vouchers would match. With a non-empty query, `prepareSearch` must have run before,
// because the lowered texts are read by index.
bool VoucherListModel::passes(int allIndex, const QString &query, const QString &compact, qint64 nowMs) const {
    if (m_filter == Filter::active && expiredAt(allIndex, nowMs))
        return false;
    if (m_filter == Filter::expired && !expiredAt(allIndex, nowMs))
        return false;
    if (query.isEmpty())
        return true;
    // The same rule as Voucher::matchesQuery, with the lower-cased texts prepared once per load.
    if (!compact.isEmpty() && m_codeLower[std::size_t(allIndex)].contains(compact))
        return true;
    return m_nameLower[std::size_t(allIndex)].contains(query);
}

void VoucherListModel::prepareSearch() const {
    // Equal sizes mean the texts are ready. This holds only because `reloadFrom` clears them on
    // every load; otherwise a new list of the same length would be searched with the old texts.
    if (m_codeLower.size() == std::size_t(m_all.size()))
        return;
    m_codeLower.clear();
    m_nameLower.clear();
    m_codeLower.reserve(std::size_t(m_all.size()));
    m_nameLower.reserve(std::size_t(m_all.size()));
    // Many vouchers carry the same name: it is lowered once, and the entries share the text.
    QHash<QString, QString> loweredNames;
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        m_codeLower.push_back(m_all.codeAt(i).toLower());
        const std::optional<QString> name = m_all.nameAt(i);
        if (name && !name->isEmpty()) {
            auto lowered = loweredNames.constFind(*name);
            if (lowered == loweredNames.constEnd())
                lowered = loweredNames.insert(*name, name->toLower());
            m_nameLower.push_back(*lowered);
        } else {
            // A nameless voucher still gets an entry, which keeps the positions in line with
            // `m_all`; the empty text matches no non-empty query.
            m_nameLower.emplace_back();
        }
    }
}

// Returns ascending indexes into `m_all`, an order on which the patching in `rebuild` depends.
// Expiry is judged by `m_now`, so callers refresh it first.
std::vector<int> VoucherListModel::computeVisible() const {
    std::vector<int> visible;
    const int n = int(m_all.size());
    visible.reserve(std::size_t(n));
    // While the list is not searchable, search text and filter are both ignored and every voucher
    // shows.
    if (!searchable()) {
        for (int i = 0; i < n; ++i)
            visible.push_back(i);
        return visible;
    }
    // " AB-12 " becomes the query "ab-12" and the compact form "ab12".
    const QString query = m_search.trimmed().toLower();
    QString compact = query;
    compact.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    const qint64 nowMs = m_now.toMSecsSinceEpoch();
    if (!query.isEmpty())
        prepareSearch();
    for (int i = 0; i < n; ++i)
        if (passes(i, query, compact, nowMs))
            visible.push_back(i);
    return visible;
}

// Recomputes the shown rows and tells the view only the difference. Both lists ascend over the
// same `m_all`, so rows that stay keep their order and no moves are needed. From {0, 1, 2, 5} to
// {0, 2, 3, 5}: row 1 is removed, giving {0, 2, 5}, then index 3 is inserted at row 2.
void VoucherListModel::rebuild() {
    m_now = now();
    std::vector<int> next = computeVisible();
    const int before = int(m_visible.size());
    if (next != m_visible) {
        const int n = int(m_all.size());
        // Membership flags by `m_all` index, so each row is tested in constant time instead of by
        // searching the other list.
        std::vector<char> inNext(std::size_t(n), 0), inOld(std::size_t(n), 0);
        for (int i : next)
            inNext[std::size_t(i)] = 1;
        for (int i : m_visible)
            inOld[std::size_t(i)] = 1;
        // Removal ranges count rows of the old list, insertion ranges rows of the new one; that is
        // why removals have to be applied first.
        const std::vector<Range> removals =
            runs(int(m_visible.size()), [&](int row) { return !inNext[std::size_t(m_visible[std::size_t(row)])]; });
        const std::vector<Range> insertions =
            runs(int(next.size()), [&](int row) { return !inOld[std::size_t(next[std::size_t(row)])]; });
        // 48 ranges are still patched, 49 reset the model.
        if (int(removals.size() + insertions.size()) > kMaxPatchedRanges) {
            beginResetModel();
            m_visible = std::move(next);
            endResetModel();
        } else {
            // From the last range to the first, so that erasing one does not shift the row numbers
            // of those still to come.
            for (auto r = removals.rbegin(); r != removals.rend(); ++r) {
                beginRemoveRows({}, r->first, r->last);
                m_visible.erase(m_visible.begin() + r->first, m_visible.begin() + r->last + 1);
                endRemoveRows();
            }
            // In ascending order, so everything before `r.first` already equals the new list and
            // the position is valid as it stands.
            for (const Range &r : insertions) {
                beginInsertRows({}, r.first, r.last);
                m_visible.insert(m_visible.begin() + r.first, next.begin() + r.first, next.begin() + r.last + 1);
                endInsertRows();
            }
        }
    }
    // -1 marks a voucher that is not shown. `emitSelected` and `rowOf` read this table, so it has
    // to be rebuilt whenever `m_visible` or `m_all` changes.
    m_rowOfAll.assign(m_all.size(), -1);
    for (std::size_t row = 0; row < m_visible.size(); ++row)
        m_rowOfAll[std::size_t(m_visible[row])] = int(row);
    recountExpired();
    // Compares sizes only: a search that swaps one row for another leaves the count unannounced.
    if (before != int(m_visible.size()))
        Q_EMIT countChanged();
}

// Counts expired vouchers among the shown rows, not in the whole list, and signals only when the
// number differs.
void VoucherListModel::recountExpired() {
    const qint64 nowMs = m_now.toMSecsSinceEpoch();
    int expired = 0;
    for (int i : m_visible)
        expired += expiredAt(i, nowMs) ? 1 : 0;
    if (expired != m_expiredShown) {
        m_expiredShown = expired;
        Q_EMIT expiredShownCountChanged();
    }
}

void VoucherListModel::tick() {
    m_now = now();
    // The filters follow the clock only at the next rebuild; the texts and counts follow now.
    recountExpired();
    // These two roles are the ones computed from `m_now`.
    if (!m_visible.empty())
        Q_EMIT dataChanged(index(0), index(int(m_visible.size()) - 1), {RemainingChipRole, ExpiredRole});
}

// ---- The site's list ----

void VoucherListModel::onVouchersChanged() {
    if (controller())
        reloadFrom(controller()->state().allVouchers);
}

// Takes over a new list. If it is the old one with some vouchers missing, only their rows are
// removed, which spares the view a reset; otherwise the model resets. Example: old A, B, C, D and
// new A, C, D give `oldIndexOfNew` {0, 2, 3} and `newIndexOfOld` {0, -1, 1, 2}. If B, C and D were
// shown, row 0 goes and the remaining {2, 3} become {1, 2}.
void VoucherListModel::reloadFrom(const VoucherList &vouchers) {
    const int oldTotal = int(m_all.size());
    // The search's lowered texts wait until a search of this load needs them.
    m_codeLower.clear();
    m_nameLower.clear();

    // A list that only lost vouchers (a revoke) removes their rows; anything else is a new load.
    std::vector<int> oldIndexOfNew;
    // An emptied list, and one of equal or greater length, takes the reset path.
    bool onlyRemoved = !vouchers.isEmpty() && vouchers.size() < m_all.size();
    if (onlyRemoved) {
        oldIndexOfNew.reserve(std::size_t(vouchers.size()));
        int j = 0;
        for (qsizetype k = 0; k < vouchers.size(); ++k) {
            // `j` only moves forward, so the new list must keep the old order. A new or reordered
            // voucher drives `j` to the end and the load falls back to a reset.
            while (j < m_all.size() && !m_all.sameId(j, vouchers, k))
                ++j;
            if (j == m_all.size()) {
                onlyRemoved = false;
                break;
            }
            oldIndexOfNew.push_back(j++);
        }
    }

    if (onlyRemoved) {
        // -1 remains for vouchers missing from the new list.
        std::vector<int> newIndexOfOld(m_all.size(), -1);
        for (std::size_t k = 0; k < oldIndexOfNew.size(); ++k)
            newIndexOfOld[std::size_t(oldIndexOfNew[k])] = int(k);
        const std::vector<Range> removals = runs(
            int(m_visible.size()), [&](int row) { return newIndexOfOld[std::size_t(m_visible[std::size_t(row)])] < 0; });
        // The rows go while `m_all` is still the old list, so a view that reads data during these
        // signals finds matching indexes. Only afterwards are the indexes translated and the list
        // replaced, with no signal in between.
        for (auto r = removals.rbegin(); r != removals.rend(); ++r) {
            beginRemoveRows({}, r->first, r->last);
            m_visible.erase(m_visible.begin() + r->first, m_visible.begin() + r->last + 1);
            endRemoveRows();
        }
        for (int &i : m_visible)
            i = newIndexOfOld[std::size_t(i)];
        m_all = vouchers;
        if (!removals.empty())
            Q_EMIT countChanged();
        // A reload that lost vouchers may carry fresh data for the rest.
        if (!m_visible.empty())
            Q_EMIT dataChanged(index(0), index(int(m_visible.size()) - 1));
    } else {
        const int before = int(m_visible.size());
        // List and indexes are both replaced inside the reset, so the view never reads old indexes
        // against the new list.
        beginResetModel();
        m_all = vouchers;
        // Must precede `computeVisible`, which filters expired vouchers by this time.
        m_now = now();
        m_visible = computeVisible();
        endResetModel();
        if (before != int(m_visible.size()))
            Q_EMIT countChanged();
    }
    // Searchable may have flipped (12 → 11): the shown rows follow.
    rebuild();
    // Runs once the new list is in place, since it looks the selected ids up there.
    pruneSelection();
    if (oldTotal != int(m_all.size()))
        Q_EMIT totalCountChanged();
}

void VoucherListModel::pruneSelection() {
    const qsizetype before = m_selection.size();
    // Drops only ids that are no longer listed. Vouchers merely hidden by search or filter stay
    // selected.
    m_selection.removeIf([this](const QString &id) { return m_all.indexOfId(id) < 0; });
    if (m_selection.size() != before)
        Q_EMIT selectionChanged();
}

// ---- Search, filter and selection ----

QString VoucherListModel::title() const {
    const AppLocalizations l10n(m_language);
    const QLocale locale = l10n.locale();
    const int total = totalCount();
    if (total == 0)
        return l10n.translate("VoucherList", "Vouchers");
    // With 20 vouchers, all shown gives "Vouchers (20)" and three shown gives "Vouchers (3 of
    // 20)".
    if (rowCount() == total)
        return l10n.translate("VoucherList", "Vouchers (%1)").arg(locale.toString(total));
    return l10n.translate("VoucherList", "Vouchers (%1 of %2)").arg(locale.toString(rowCount()), locale.toString(total));
}

void VoucherListModel::setLanguage(const QString &language) {
    if (language == m_language)
        return;
    // Stored before the signals, because their receivers read texts in the new language. The rows
    // are then refreshed for the three roles that carry translated text.
    m_language = language;
    Q_EMIT languageChanged();
    if (!m_visible.empty())
        Q_EMIT dataChanged(index(0), index(int(m_visible.size()) - 1),
                           {DurationLineRole, GuestChipRole, RemainingChipRole});
}

void VoucherListModel::setSearchText(const QString &text) {
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT searchTextChanged();
    rebuild();
}

void VoucherListModel::setFilter(Filter filter) {
    if (filter == m_filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
    rebuild();
}

QString VoucherListModel::filterName() const {
    switch (m_filter) {
    case Filter::active:
        return QStringLiteral("active");
    case Filter::expired:
        return QStringLiteral("expired");
    case Filter::all:
        break;
    }
    return QStringLiteral("all");
}

// The reverse of `filterName`; an unknown name leaves the filter as it is.
void VoucherListModel::setFilterName(const QString &name) {
    if (name == QLatin1String("active"))
        setFilter(Filter::active);
    else if (name == QLatin1String("expired"))
        setFilter(Filter::expired);
    else if (name == QLatin1String("all"))
        setFilter(Filter::all);
}

void VoucherListModel::setSelecting(bool on) {
    // Only switching on needs the right to revoke; switching off must stay possible after the
    // right was lost.
    if (on && !m_canRevoke)
        return;
    if (on == m_selecting)
        return;
    m_selecting = on;
    // The selection does not outlive selection mode, and it is cleared before `selectingChanged`
    // is sent.
    if (!on)
        selectNone();
    Q_EMIT selectingChanged();
}

void VoucherListModel::emitSelected(const QString &id) {
    const qsizetype at = m_all.indexOfId(id);
    if (at < 0)
        return;
    // A listed voucher can be hidden by the search and then has row -1, with nothing to repaint.
    const int row = m_rowOfAll[std::size_t(at)];
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
}

void VoucherListModel::toggle(const QString &id) {
    // Unknown ids are refused, so the selection holds only listed vouchers.
    if (m_all.indexOfId(id) < 0)
        return;
    // `remove` reports whether the id was there; if not, the toggle means adding it.
    if (!m_selection.remove(id))
        m_selection.insert(id);
    emitSelected(id);
    Q_EMIT selectionChanged();
}

// Adds the shown rows to the existing selection, so vouchers selected earlier and now hidden stay
// selected. As the set can only grow here, comparing sizes is enough to detect a change.
void VoucherListModel::selectAll() {
    const qsizetype before = m_selection.size();
    for (int i : m_visible)
        m_selection.insert(m_all.idAt(i));
    if (m_selection.size() != before) {
        if (!m_visible.empty())
            Q_EMIT dataChanged(index(0), index(int(m_visible.size()) - 1), {SelectedRole});
        Q_EMIT selectionChanged();
    }
}

void VoucherListModel::selectExpired() {
    // Reads the clock anew, so vouchers that expired since the last tick are included.
    m_now = now();
    const qint64 nowMs = m_now.toMSecsSinceEpoch();
    const qsizetype before = m_selection.size();
    for (int i : m_visible)
        if (expiredAt(i, nowMs))
            m_selection.insert(m_all.idAt(i));
    if (m_selection.size() != before) {
        if (!m_visible.empty())
            Q_EMIT dataChanged(index(0), index(int(m_visible.size()) - 1), {SelectedRole});
        Q_EMIT selectionChanged();
    }
}

// Clears hidden selected vouchers too, not just the shown ones.
void VoucherListModel::selectNone() {
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    if (!m_visible.empty())
        Q_EMIT dataChanged(index(0), index(int(m_visible.size()) - 1), {SelectedRole});
    Q_EMIT selectionChanged();
}

// -1 stands both for an unknown id and for a voucher that is not shown.
int VoucherListModel::rowOf(const QString &id) const {
    const qsizetype at = m_all.indexOfId(id);
    return at < 0 ? -1 : m_rowOfAll[std::size_t(at)];
}

QString VoucherListModel::idAt(int row) const {
    // A row outside the shown list gives an empty id instead of an invalid access.
    if (row < 0 || row >= int(m_visible.size()))
        return {};
    return m_all.idAt(m_visible[std::size_t(row)]);
}

QVariant VoucherListModel::voucherAt(int row) const {
    if (row < 0 || row >= int(m_visible.size()))
        return {};
    return QVariant::fromValue(m_all.at(m_visible[std::size_t(row)]));
}

QList<Voucher> VoucherListModel::shown() const {
    QList<Voucher> result;
    result.reserve(qsizetype(m_visible.size()));
    for (int i : m_visible)
        result.append(m_all.at(i));
    return result;
}

QVariantList VoucherListModel::shownVouchers() const {
    QVariantList result;
    result.reserve(qsizetype(m_visible.size()));
    for (int i : m_visible)
        result.append(QVariant::fromValue(m_all.at(i)));
    return result;
}

// Walks `m_all` rather than the shown rows: the result is in list order and includes selected
// vouchers that a search or filter hides, which `revokeSelected` therefore revokes as well.
QList<Voucher> VoucherListModel::selectedVouchers() const {
    QList<Voucher> result;
    if (m_selection.isEmpty())
        return result;
    for (qsizetype i = 0; i < m_all.size(); ++i)
        if (m_selection.contains(m_all.idAt(i)))
            result.append(m_all.at(i));
    return result;
}

// Accepts any value from QML; one that is not a voucher gives an empty text.
QString VoucherListModel::formattedCodeOf(const QVariant &voucher) {
    return voucher.canConvert<Voucher>() ? voucher.value<Voucher>().formattedCode() : QString();
}

// ---- Operations ----

void VoucherListModel::refresh() {
    if (controller())
        controller()->loadVouchers();
}

void VoucherListModel::start() {
    if (!controller())
        return;
    // Choosing the tab has started a load already; a second one would only fetch the list twice.
    if (!controller()->state().loadingVouchers)
        controller()->loadVouchers();
    // Requested even when the voucher load was skipped above.
    controller()->loadWifiNetworks();
}

void VoucherListModel::startAfterFrame(QQuickWindow *window) {
    // Without a window there is no frame to wait for; the zero timer still defers the start until
    // control is back in the event loop.
    if (!window) {
        QTimer::singleShot(0, this, &VoucherListModel::start);
        return;
    }
    // frameSwapped comes from the render thread; the start runs here, and not at all once gone.
    QObject::connect(window, &QQuickWindow::frameSwapped, this, &VoucherListModel::start,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// Revokes can overlap, so they are counted and the signal marks only the first start and the last
// end: 0 to 1 signals, 1 to 2 and back to 1 do not, 1 to 0 signals again. Each call needs exactly
// one `endRevoke`.
void VoucherListModel::beginRevoke() {
    if (m_revoking++ == 0)
        Q_EMIT revokingChanged();
}

void VoucherListModel::endRevoke() {
    if (--m_revoking == 0)
        Q_EMIT revokingChanged();
}

namespace {

QSet<QString> idsOf(const QList<Voucher> &vouchers) {
    QSet<QString> ids;
    for (const Voucher &v : vouchers)
        ids.insert(v.id);
    return ids;
}

} // namespace

// Ends the busy state first, so it also ends when the controller is gone or nothing was revoked.
// The number comes from the controller's list: of 5 requested ids with 2 still listed, 3 are
// announced. If all are still listed, no message is sent.
void VoucherListModel::finishRevoke(const QSet<QString> &ids) {
    endRevoke();
    if (!controller())
        return;
    // What the controller still lists was not revoked (a failure stops a bulk revoke midway).
    int gone = int(ids.size());
    const VoucherList &left = controller()->state().allVouchers;
    for (const QString &id : ids)
        if (left.indexOfId(id) >= 0)
            --gone;
    if (gone <= 0)
        return;
    const AppLocalizations l10n(m_language);
    Q_EMIT revoked(gone, gone == 1 ? l10n.translate("VoucherListModel", "Voucher revoked")
                                   : l10n.translate("VoucherListModel", "%1 vouchers revoked")
                                         .arg(QLocale(m_language).toString(gone)));
}

void VoucherListModel::revoke(const QVariant &voucher) {
    if (!controller() || !m_canRevoke || !voucher.canConvert<Voucher>())
        return;
    // Counted before the coroutine is called, because it starts running at once and `done` may
    // already be called before the call returns.
    beginRevoke();
    QPointer<VoucherListModel> self(this);
    const Voucher chosen = voucher.value<Voucher>();
    revokeOne(controller(), chosen, self, [self, ids = QSet<QString>{chosen.id}] {
        if (self)
            self->finishRevoke(ids);
    });
}

void VoucherListModel::revokeSelected() {
    // A copy taken up front, since both the list and the selection change while the revoke runs.
    const QList<Voucher> chosen = selectedVouchers();
    if (!controller() || !m_canRevoke || chosen.isEmpty())
        return;
    beginRevoke();
    QPointer<VoucherListModel> self(this);
    revokeThenLeaveSelection(self, controller(), chosen, true, [self, ids = idsOf(chosen)] {
        if (self)
            self->finishRevoke(ids);
    });
}

// Covers the site's whole list, including vouchers that search or filter hide. Selection mode is
// left as it is; the ids of revoked vouchers leave the selection through `pruneSelection` when the
// list changes.
void VoucherListModel::revokeAll() {
    if (!controller() || !m_canRevoke || m_all.isEmpty())
        return;
    beginRevoke();
    QPointer<VoucherListModel> self(this);
    // Copied out of `m_all`, which is replaced as the controller's list shrinks.
    const QList<Voucher> all = m_all.toList();
    revokeThenLeaveSelection(self, controller(), all, false, [self, ids = idsOf(all)] {
        if (self)
            self->finishRevoke(ids);
    });
}

// Exports just the rows that pass the current search and filter, in list order; with none shown,
// no export starts.
void VoucherListModel::exportShown() {
    if (m_visible.empty())
        return;
    ShareContext context;
    context.language = m_language;
    exportVouchersCsv(context, shown());
}
