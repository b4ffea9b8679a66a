// Voucher operations: load, create, revoke.
#include "api/off_thread.h"
#include "api/unifi_client.h"
#include "state/app_controller.h"

#include <algorithm>

QList<Voucher> AppController::sortedByNewest(const QList<Voucher> &vouchers) {
    QList<Voucher> dated, undated;
    for (const auto &v : vouchers)
        (v.createdAt ? dated : undated).append(v);
    std::stable_sort(dated.begin(), dated.end(),
                     [](const Voucher &a, const Voucher &b) { return *a.createdAt > *b.createdAt; });
    return dated + undated;
}

QList<Voucher> AppController::matchCreated(const QList<Voucher> &vouchers, const CreateVoucherRequest &request) {
    QList<Voucher> candidates;
    for (const auto &v : vouchers)
        if (v.timeLimitMinutes == request.timeLimitMinutes && v.name.value_or(QString()) == request.name && !v.expired)
            candidates.append(v);
    if (candidates.isEmpty())
        candidates = vouchers;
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
    if (!m_client || !m_state.selectedSite)
        co_return;
    const std::shared_ptr<UnifiClient> client = m_client;
    const Site site = *m_state.selectedSite;
    QPointer<AppController> self(this);
    const int load = ++m_voucherLoads;
    // A result that arrives after the user left its site or connection belongs to nothing shown:
    // it publishes nothing, and only the latest load takes the busy flag down.
    const auto dropStale = [&] {
        if (load == m_voucherLoads && m_state.loadingVouchers) {
            AppState next = m_state;
            next.loadingVouchers = false;
            publish(next);
        }
    };
    {
        AppState next = m_state;
        next.loadingVouchers = true;
        next.error.reset();
        publish(next);
    }
    std::exception_ptr failure;
    try {
        const QList<Voucher> listed = co_await client->listVouchers(site.id);
        // Sorted on a worker thread, as the pages were read there: 10,000 vouchers take a while.
        QList<Voucher> vouchers = co_await quorvel::offThread([listed] { return sortedByNewest(listed); });
        if (!self)
            co_return;
        if (!_sameSource(client, site)) {
            dropStale();
            co_return;
        }
        AppState next = m_state;
        next.loadingVouchers = false;
        next.allVouchers = std::move(vouchers);
        publish(next);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!_sameSource(client, site)) {
        dropStale();
        co_return;
    }
    AppState next = m_state;
    next.loadingVouchers = false;
    next.error = _msg(failure);
    publish(next);
}

QCoro::Task<> AppController::createVoucher(CreateVoucherRequest request) {
    if (!m_client || !m_state.selectedSite)
        co_return;
    const std::shared_ptr<UnifiClient> client = m_client;
    const Site site = *m_state.selectedSite;
    QPointer<AppController> self(this);
    const int creation = ++m_creations;
    {
        AppState next = m_state;
        next.creating = true;
        next.error.reset();
        publish(next);
    }
    std::exception_ptr failure;
    QList<Voucher> created;
    try {
        created = co_await client->createVoucher(site.id, request);
        const bool usable = std::any_of(created.begin(), created.end(), [](const Voucher &v) { return !v.code.isEmpty(); });
        if (!usable) {
            // Some controllers answer without the new vouchers: find them in the site's list.
            const QList<Voucher> all = co_await client->listVouchers(site.id);
            created = matchCreated(all, request);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!_sameSource(client, site)) {
        // Made for a site or connection the user has left: nothing of it is published.
        if (creation == m_creations && m_state.creating) {
            AppState next = m_state;
            next.creating = false;
            publish(next);
        }
        co_return;
    }
    AppState next = m_state;
    next.creating = false;
    if (failure) {
        next.error = _msg(failure);
        publish(next);
        co_return;
    }
    next.created = created;
    publish(next);
    onVouchersCreated(int(created.size()));
}

void AppController::clearCreated() {
    AppState next = m_state;
    next.created.clear();
    publish(next);
}

QCoro::Task<> AppController::revokeVoucher(Voucher voucher) {
    if (!m_client || !m_state.selectedSite)
        co_return;
    const std::shared_ptr<UnifiClient> client = m_client;
    const Site site = *m_state.selectedSite;
    QPointer<AppController> self(this);
    std::exception_ptr failure;
    try {
        co_await client->deleteVoucher(site.id, voucher.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    AppState next = m_state;
    if (failure) {
        next.error = _msg(failure);
    } else {
        const auto sameId = [&](const Voucher &v) { return v.id == voucher.id; };
        next.allVouchers.removeIf(sameId);
        next.created.removeIf(sameId);
    }
    publish(next);
}

QCoro::Task<> AppController::revokeVouchers(QList<Voucher> vouchers) {
    if (!m_client || !m_state.selectedSite)
        co_return;
    const std::shared_ptr<UnifiClient> client = m_client;
    const Site site = *m_state.selectedSite;
    QPointer<AppController> self(this);
    QSet<QString> ids;
    for (const auto &v : vouchers)
        ids.insert(v.id);
    std::exception_ptr failure;
    try {
        // One delete at a time, in list order; the first failure stops the rest.
        for (const auto &v : vouchers)
            co_await client->deleteVoucher(site.id, v.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    AppState next = m_state;
    if (failure) {
        next.error = _msg(failure);
        publish(next);
        co_await loadVouchers();
        co_return;
    }
    const auto revoked = [&](const Voucher &v) { return ids.contains(v.id); };
    next.allVouchers.removeIf(revoked);
    next.created.removeIf(revoked);
    publish(next);
}
