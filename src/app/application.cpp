#include "app/application.h"

#include "l10n/app_localizations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace quorvel {

namespace {

constexpr QSize kWindowSize(1180, 820);
constexpr QSize kMinimumSize(720, 560);

/** Normal (not full-screen, maximised or minimised) window of the start size, centred. */
void applyWindowOptions(QQuickWindow *window) {
    window->setTitle(QStringLiteral("Quorvel for UniFi"));
    window->setWindowStates(Qt::WindowNoState);
    window->setMinimumSize(kMinimumSize);
    window->resize(kWindowSize);
    if (QScreen *screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        window->setPosition(area.center() - QPoint(kWindowSize.width() / 2, kWindowSize.height() / 2));
    }
}

} // namespace

int runApplication(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    applyWindowOptions(window);
    window->show();
    window->requestActivate();
    return app.exec();
}

} // namespace quorvel
