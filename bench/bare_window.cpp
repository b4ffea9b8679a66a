// The reference for start-up time: a bare Qt Quick window that quits after its first frame.
#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QQuickWindow view;
    view.setColor(Qt::white);
    view.resize(1180, 820);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [] {
        std::printf("first-frame\n");
        std::fflush(stdout);
        // Only the way up is measured, as for the application.
        std::_Exit(0);
    }, Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
