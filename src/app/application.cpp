#include "app/application.h"

#include "platform/file_export.h"
#include "platform/print_service.h"
#include "platform/watch_bridge.h"
#include "app/reverer_odi.h"
#include "state/app_controller.h"
#include "state/providers.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQml/qqml.h>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace quorvel {

namespace {

constexpr QSize kWindowSize(1180, 820);
constexpr QSize kMinimumSize(720, 560);

} // namespace

void applyWindowOptions(QQuickWindow *window) {
    window->setTitle(QStringLiteral("Quorvel for UniFi"));
    // A window the platform opened full-screen, maximised or minimised becomes a normal one first.
    window->setWindowStates(Qt::WindowNoState);
    window->setMinimumSize(kMinimumSize);
    window->resize(kWindowSize);
    if (QScreen *screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        window->setPosition(area.center() - QPoint(kWindowSize.width() / 2, kWindowSize.height() / 2));
    }
}

int runApplication(int argc, char *argv[]) {
    // Without TZ the C library checks /etc/localtime on every local-time conversion, which makes
    // reading long voucher lists several times slower.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvel for UniFi"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));

    ProviderContainer container;
    WatchBridge::registerBridge(container);
    // The output builders reach the share sheet and the printer through these defaults.
    setDefaultShareSheet(container.read(shareSheetProvider).get());
    setDefaultPrintService(container.read(printServiceProvider).get());

    QQmlApplicationEngine engine;
    RevererOdi root(&engine);
    std::shared_ptr<AppController> controller = container.read(appControllerProvider);
    qmlRegisterSingletonInstance("Quorvel", 1, 0, "App", controller.get());
    qmlRegisterSingletonInstance("Quorvel", 1, 0, "Root", &root);

    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    applyWindowOptions(window);
    window->show();
    window->requestActivate();
    const int code = app.exec();
    // Screens go before the services they use.
    engine.deleteLater();
    return code;
}

} // namespace quorvel
