/*
 * Presents the application controller's state to QML and passes the shell's operations back to it.
 * Most getters read the controller's state at the moment of the call, and the constructor forwards
 * the controller's change signals as this object's notify signals, so QML knows when to read
 * again. Reduced motion and the pending share link are kept here instead. The motion value is
 * settled on first use, from a forced value or a background read of the desktop setting, and an
 * explicit choice overrides both.
 */
#include "ui/shell/shell_model.h"

#include "ui/common/app_context.h"
#include "ui/shell/reverer_odi.h"
#include "platform/file_export.h"
#include "platform/motion_preference.h"
#include "state/app_controller.h"

#include <QCoroTask>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {

constexpr const char *kEngineProperty = "quorvelShell";

} // namespace

ShellModel::ShellModel(AppContext &context, RevererOdi &root, QObject *parent)
    : QObject(parent), m_context(context), m_root(root), m_controller(&context.controller()) {
    // The desktop setting may change while the application runs; once the screens have read it, it
    // is read again whenever the application comes to the front, unless the start-up options chose it.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The last condition asks whether a value exists, not whether it is true.
        if (state == Qt::ApplicationActive && !m_motionChosen && m_reducedMotion)
            _applyReducedMotion(MotionPreference::reducedMotion());
    });
    AppController *c = m_controller;
    QObject::connect(c, &AppController::screenChanged, this, &ShellModel::screenChanged);
    QObject::connect(c, &AppController::screenChanged, this, &ShellModel::tabsChanged);
    QObject::connect(c, &AppController::tabChanged, this, &ShellModel::tabChanged);
    QObject::connect(c, &AppController::settingsOpenChanged, this, &ShellModel::settingsOpenChanged);
    QObject::connect(c, &AppController::connectingChanged, this, &ShellModel::connectingChanged);
    QObject::connect(c, &AppController::setupChanged, this, &ShellModel::setupChanged);
    QObject::connect(c, &AppController::errorChanged, this, &ShellModel::errorChanged);
    QObject::connect(c, &AppController::saveFailedChanged, this, &ShellModel::saveFailedChanged);
    QObject::connect(c, &AppController::certificateWarningChanged, this, &ShellModel::certificateWarningChanged);
    QObject::connect(c, &AppController::proxyInfoChanged, this, &ShellModel::tabsChanged);
    QObject::connect(c, &AppController::wifiVisibleChanged, this, &ShellModel::tabsChanged);
    // The error's text is in the screens' language.
    QObject::connect(&m_root, &RevererOdi::languageChanged, this, &ShellModel::errorChanged);
}

ShellModel::~ShellModel() = default;

// QML calls create() when it first uses the singleton, so this has to run before then; with
// nothing installed create() returns null.
void ShellModel::install(QQmlEngine &engine, ShellModel *shell) {
    engine.setProperty(kEngineProperty, QVariant::fromValue(shell));
}

ShellModel *ShellModel::create(QQmlEngine *engine, QJSEngine *) {
    auto *shell = engine ? engine->property(kEngineProperty).value<ShellModel *>() : nullptr;
    // Owned by the application, which keeps it alive beyond the engine's QML objects.
    if (shell)
        QJSEngine::setObjectOwnership(shell, QJSEngine::CppOwnership);
    return shell;
}

void ShellModel::receiveShareLink(const QString &link) {
    // Stored before the signal, so a handler that calls takeShareLink() at once finds it. If link
    // B arrives before A was taken, A is replaced.
    m_pendingShareLink = link;
    Q_EMIT shareLinkReceived();
}

// Reads and clears in one step, so a link is handed out once.
QString ShellModel::takeShareLink() { return std::exchange(m_pendingShareLink, QString()); }

// A null window or a value that is not a function is ignored. The connection holds its own copy of
// the callback and removes itself after one delivery; without the single-shot flag the callback
// would run for each frame. It also ends if the shell is destroyed first.
void ShellModel::afterFirstFrame(QQuickWindow *window, const QJSValue &callback) {
    if (!window || !callback.isCallable())
        return;
    // frameSwapped comes from the render thread; the callback runs here.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, this, [callback]() mutable { callback.call(); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}


QString ShellModel::screen() const { return nameOf(m_controller->state().screen); }
QString ShellModel::tab() const { return nameOf(m_controller->state().tab); }
bool ShellModel::settingsOpen() const { return m_controller->state().settingsOpen; }
bool ShellModel::connecting() const { return m_controller->state().connecting; }
qulonglong ShellModel::setupIdentity() const {
    const auto &setup = m_controller->state().setup;
    return setup ? setup->identity : 0;
}
bool ShellModel::hasError() const { return m_controller->state().error.has_value(); }

// The state holds the error, not a finished text; the wording is made at each read, so an error
// already showing changes language with the screens.
QString ShellModel::errorText() const {
    const auto &error = m_controller->state().error;
    return error ? error->localized(AppLocalizations(m_root.language())) : QString();
}

bool ShellModel::saveFailed() const { return m_controller->state().saveFailed; }

QVariantMap ShellModel::certificateWarning() const {
    const auto &w = m_controller->state().certificateWarning;
    if (!w)
        return {};
    return {{QStringLiteral("host"), w->host},
            {QStringLiteral("expected"), w->expectedFingerprint},
            {QStringLiteral("presented"), w->presentedFingerprint}};
}

// The order is also the numbering selectTabAt() uses: with the WiFi tab, position 3 is "wifi" and
// 4 is "controllers"; without it, 3 is "controllers" and 4 is out of range.
QStringList ShellModel::visibleTabs() const {
    QStringList tabs{QStringLiteral("create"), QStringLiteral("vouchers")};
    if (m_controller->state().wifiAvailable())
        tabs << QStringLiteral("wifi");
    tabs << QStringLiteral("controllers");
    return tabs;
}

void ShellModel::setReducedMotion(bool on) {
    // Stays set from here on, so neither a desktop answer still under way nor a return to the
    // front replaces the choice.
    m_motionChosen = true;
    _applyReducedMotion(on);
}

// Fills its own cache although const, which is why the members are mutable. A value already held
// wins, then a forced one, and only then is the desktop asked. A forced value is stored without a
// signal, since the caller gets it as the result.
bool ShellModel::reducedMotion() const {
    if (!m_reducedMotion) {
        if (const auto forced = MotionPreference::forced())
            m_reducedMotion = *forced;
    }
    if (!m_reducedMotion) {
        // The desktop's settings service takes a while to answer (it loads its libraries first):
        // the screens start with motion and follow the answer when it comes, a moment later.
        _readMotionSetting();
        return false;
    }
    return *m_reducedMotion;
}

void ShellModel::_readMotionSetting() const {
    if (m_motionAsked)
        return;
    // Set before the worker starts, so further reads during the wait do not start a second one.
    m_motionAsked = true;
    auto *self = const_cast<ShellModel *>(this);
    // The watcher is a child of the shell and goes with it, so the lambda does not run on a
    // destroyed shell. Its signal arrives on this thread, not on the worker's.
    auto *watcher = new QFutureWatcher<bool>(self);
    QObject::connect(watcher, &QFutureWatcher<bool>::finished, self, [self, watcher] {
        // Deletion waits for the event loop, so result() below can still be read.
        watcher->deleteLater();
        if (!self->m_motionChosen)
            self->_applyReducedMotion(watcher->result());
    });
    // The future is set after the connection is made; otherwise a quick worker could finish with
    // nothing listening.
    watcher->setFuture(QtConcurrent::run(&MotionPreference::reducedMotion));
}

void ShellModel::_applyReducedMotion(bool on) {
    // An empty optional equals neither true nor false, so the first answer is stored and announced
    // even when it is the false that reducedMotion() returned meanwhile. Later equal answers are
    // dropped.
    if (m_reducedMotion == on)
        return;
    m_reducedMotion = on;
    Q_EMIT reducedMotionChanged();
}

void ShellModel::loadSettings() { m_controller->loadSettings(); }
void ShellModel::clearError() { m_controller->clearError(); }
void ShellModel::clearSaveNotice() { m_controller->clearSaveNotice(); }
void ShellModel::openSettings() { m_controller->openSettings(); }
void ShellModel::closeSettings() { m_controller->closeSettings(); }
void ShellModel::selectTab(const QString &name) { m_controller->selectTabByName(name); }

void ShellModel::selectTabAt(int position) {
    if (m_controller->state().screen != AppScreen::home)
        return;
    const QStringList tabs = visibleTabs();
    // Positions count from 1 and the list from 0: position 1 takes tabs.at(0), and with three tabs
    // 0 and 4 do nothing.
    if (position < 1 || position > tabs.size())
        return;
    m_controller->closeSettings();
    m_controller->selectTabByName(tabs.at(position - 1));
}

void ShellModel::trustNewCertificate() {
    // Nobody waits for the task, so a failure is handled inside it. The guarded pointer is a
    // parameter because the coroutine keeps its parameters across the wait; it turns null if the
    // controller is destroyed meanwhile, hence the test in the catch block.
    auto run = [](QPointer<AppController> controller) -> QCoro::Task<> {
        try {
            co_await controller->trustNewCertificate();
        } catch (...) {
            // No saved controller has the warning's host any more: nothing to trust.
            if (controller)
                controller->dismissCertificateWarning();
        }
    };
    run(m_controller);
}

void ShellModel::dismissCertificateWarning() { m_controller->dismissCertificateWarning(); }

void ShellModel::startProfileSetup() { m_controller->startProfileSetup(); }
void ShellModel::showAddController() { m_controller->showAddController(); }

void ShellModel::setShareSheet(DesktopShareSheet *sheet) {
    // The former sheet is disconnected first, so its requests no longer arrive here. Setting the
    // same sheet twice would otherwise emit shareRequested() twice for one request.
    if (m_shareSheet)
        m_shareSheet->disconnect(this);
    m_shareSheet = sheet;
    m_context.setShareSheet(sheet);
    // A null sheet detaches: the context has been told, and there is nothing to listen to.
    if (!sheet)
        return;
    QObject::connect(sheet, &DesktopShareSheet::shareRequested, this, [this] {
        if (m_shareSheet && m_shareSheet->pendingRequest())
            Q_EMIT shareRequested();
    });
}

