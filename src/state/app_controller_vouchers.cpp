// Voucher operations: load, create, revoke.
#include "api/off_thread.h"
#include "api/unifi_client.h"
#include "state/app_controller.h"
#include "state/app_controller_run.h"

#include <algorithm>
#include <limits>
#include <vector>

VoucherList AppController::sortedByNewest(VoucherList vouchers) {
    // The dated first (newest first), then the undated in their order. The order is found on small
    // keys and applied to the list's rows in place: a list of 10,000 is never held twice.
    struct Key {
        qint64 at; // minus the creation time; undated after every dated
        int index;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(vouchers.size()));
    for (qsizetype i = 0; i < vouchers.size(); ++i) {
        const std::optional<qint64> created = vouchers.createdAtMSecs(i);
        keys.push_back({created ? -*created : std::numeric_limits<qint64>::max(), int(i)});
    }
    std::sort(keys.begin(), keys.end(),
              [](const Key &a, const Key &b) { return a.at != b.at ? a.at < b.at : a.index < b.index; });
    std::vector<int> order;
    order.reserve(keys.size());
    bool moved = false;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        order.push_back(keys[k].index);
        moved = moved || keys[k].index != int(k);
    }
    if (moved)
        vouchers.permute(order); // detaches once if shared
    return vouchers;
}

QList<Voucher> AppController::matchCreated(const VoucherList &vouchers, const CreateVoucherRequest &request) {
    QList<Voucher> candidates;
    for (const Voucher v : vouchers)
        if (v.timeLimitMinutes == request.timeLimitMinutes && v.name.value_or(QString()) == request.name && !v.expired)
            candidates.append(v);
    if (candidates.isEmpty())
        candidates = vouchers.toList();
    // Vouchers without a creation time count as equal to any other.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Voucher &a, const Voucher &b) {
        return a.createdAt && b.createdAt && *a.createdAt > *b.createdAt;
    });
    return candidates.mid(0, std::max(0, request.count));
}

bool AppController::_sameSource(const std::shared_ptr<UnifiClient> &client, const Site &site) const {
    // A switch of profile or controller replaces (or drops) the client; a switch of site the site.
    return m_client == client && m_state.selectedSite && m_state.selectedSite->id == site.id;
}

QCoro::Task<> AppController::loadVouchers() {
    // A result that arrives after the user left its site or connection belongs to nothing shown:
    // it publishes nothing, and only the latest load takes the busy flag down.
    const auto list = [](std::shared_ptr<UnifiClient> client, Site site) -> QCoro::Task<VoucherList> {
        VoucherList listed = co_await client->listVouchers(site.id);
        // Sorted on a worker thread, as the pages were read there: 10,000 vouchers take a while.
        co_return co_await quorvel::offThread(
            [listed = std::move(listed)]() mutable { return sortedByNewest(std::move(listed)); });
    };
    const auto show = [](AppState &next, VoucherList vouchers) { next.allVouchers = std::move(vouchers); };
    co_await _onSite({.busy = &AppState::loadingVouchers, .runs = &m_voucherLoads}, list, show);
}

QCoro::Task<> AppController::createVoucher(CreateVoucherRequest request) {
    const auto create = [request](std::shared_ptr<UnifiClient> client,
                                  Site site) -> QCoro::Task<QList<Voucher>> {
        QList<Voucher> created = co_await client->createVoucher(site.id, request);
        const bool usable = std::any_of(created.begin(), created.end(), [](const Voucher &v) { return !v.code.isEmpty(); });
        if (!usable) {
            // Some controllers answer without the new vouchers: find them in the site's list.
            const VoucherList all = co_await client->listVouchers(site.id);
            created = matchCreated(all, request);
        }
        co_return created;
    };
    int count = 0;
    const auto show = [&count](AppState &next, QList<Voucher> created) {
        count = int(created.size());
        next.created = std::move(created);
    };
    // Made for a site or connection the user has left: nothing of it is published.
    if (co_await _onSite({.busy = &AppState::creating, .runs = &m_creations}, create, show) == RunEnd::done)
        onVouchersCreated(count);
}

void AppController::clearCreated() {
    AppState next = m_state;
    next.created.clear();
    publish(next);
}

QCoro::Task<> AppController::revokeVoucher(Voucher voucher) {
    const auto revoke = [id = voucher.id](std::shared_ptr<UnifiClient> client, Site site) -> QCoro::Task<> {
        co_await client->deleteVoucher(site.id, id);
    };
    const auto remove = [&voucher](AppState &next) {
        const auto sameId = [&](const Voucher &v) { return v.id == voucher.id; };
        next.allVouchers.removeIf(sameId);
        next.created.removeIf(sameId);
    };
    // A revoked voucher leaves the lists and a failure shows, even after a switch of site.
    co_await _onSite({.current = [] { return true; }}, revoke, remove);
}

QCoro::Task<> AppController::revokeVouchers(QList<Voucher> vouchers) {
    QSet<QString> ids;
    for (const auto &v : vouchers)
        ids.insert(v.id);
    const auto revoke = [vouchers](std::shared_ptr<UnifiClient> client, Site site) -> QCoro::Task<> {
        // One delete at a time, in list order; the first failure stops the rest.
        for (const auto &v : vouchers)
            co_await client->deleteVoucher(site.id, v.id);
    };
    const auto remove = [&ids](AppState &next) {
        const auto revoked = [&](const Voucher &v) { return ids.contains(v.id); };
        next.allVouchers.removeIf(revoked);
        next.created.removeIf(revoked);
    };
    if (co_await _onSite({.current = [] { return true; }}, revoke, remove) == RunEnd::failed)
        co_await loadVouchers();
}
