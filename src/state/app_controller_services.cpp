// Scanning the local network and telling the review prompt about creations.
#include "state/app_controller.h"
#include "state/menu_bar_mode.h"
#include "state/review_prompt.h"
#include "state/service_providers.h"

QCoro::Task<> AppController::scan() {
    QPointer<AppController> self(this);
    {
        AppState next = m_state;
        next.scanning = true;
        next.error.reset();
        next.scanFoundNothing = false;
        publish(next);
    }
    std::optional<QList<Discovered>> found;
    try {
        const QList<Discovered> devices = co_await discover();
        QList<Discovered> likely;
        for (const auto &d : devices)
            if (d.isLikelyController())
                likely.append(d);
        found = likely;
    } catch (...) {
        // A failed scan reads as one that found nothing; earlier results stay.
    }
    if (!self)
        co_return;
    AppState next = m_state;
    next.scanning = false;
    if (found) {
        next.discovered = *found;
        next.scanFoundNothing = found->isEmpty();
    } else {
        next.scanFoundNothing = true;
    }
    publish(next);
}

QCoro::Task<QList<Discovered>> AppController::discover() {
    const std::shared_ptr<DiscoverFn> discoverFn = m_container.read(discoverFnProvider);
    co_return co_await (*discoverFn)(std::nullopt);
}

void AppController::onVouchersCreated(int count) {
    // Not awaited: the prompt keeps itself alive and catches its own failures.
    m_container.read(reviewPromptProvider)->onVouchersCreated(count);
}

QCoro::Task<> AppController::toggleMenuBarMode() {
    QPointer<AppController> self(this);
    const std::function<AppState()> current = [self]() { return self ? self->m_state : AppState{}; };
    const std::function<void(const AppState &)> publishState = [self](const AppState &next) {
        if (self)
            self->publish(next);
    };
    co_await ::toggleMenuBarMode(m_container, current, publishState);
}
