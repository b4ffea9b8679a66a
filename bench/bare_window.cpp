// The reference for start-up time: a bare Qt Quick window that quits after its first frame.
#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QQuickWindow view;
    view.setColor(Qt::white);
    view.resize(1180, 820);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [] {
        std::printf("first-frame\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
