// quorvel-screenshots: the application on sample data (or the demo with --demo), staged to show
// one screen and saved as a PNG. scripts/screenshots drives it; the package does not ship it.
#include "app/application.h"
#include "app/launch.h"
#include "app/sim_demo_controller.h"
#include "app/launcher.h"
#include "screenshots/staging.h"

#include <QCommandLineParser>

#include <cstdio>

// Fills a LaunchVariant with two callbacks and hands it to the shared launch: addOptions declares
// the extra flags, and run reads them back and turns them into a Staging for runApplication.
int main(int argc, char *argv[]) {
    // The simulator is linked in: the demo's controller needs no module here.
    quorvel::setDemoControllerFactory(quorvel::makeSimDemoController);
    quorvel::LaunchVariant tool;
    tool.addOptions = [](QCommandLineParser &parser) {
        const QCommandLineOption screenshot(
            QStringLiteral("screenshot"),
            QStringLiteral("Write a PNG of the window to this file and exit (implies --preview)."),
            QStringLiteral("file"));
        // The default value lets run read this option without asking isSet: leaving out --show
        // yields "landing".
        const QCommandLineOption show(
            QStringLiteral("show"),
            QStringLiteral(
                "What the screenshot shows: landing, settings, connected, onboarding, error, certificate, "
                "share, lock, setup, add-controller, add-controller-admin, switcher, print-format, print-setup, print-layout, print-layout-preview, "
                "print-a4, print-label, print-test, controllers, share-profile, rename, paste-error; "
                "with --demo also create-form, create-custom, create-result, create-results, wifi, "
                "wifi-revealed, wifi-error, wifi-join, wifi-password, wifi-add, wifi-hidden, vouchers, "
                "vouchers-search, vouchers-select, voucher-sheet."),
            QStringLiteral("what"), QStringLiteral("landing"));
        const QCommandLineOption controller(
            QStringLiteral("controller"),
            QStringLiteral("Instead of the samples, one profile with the controller at this address on 127.0.0.1 "
                           "(with --api-key and --fingerprint)."),
            QStringLiteral("host:port"));
        const QCommandLineOption apiKey(QStringLiteral("api-key"), QStringLiteral("The controller's API key."),
                                        QStringLiteral("key"));
        const QCommandLineOption fingerprint(QStringLiteral("fingerprint"),
                                             QStringLiteral("The SHA-256 fingerprint of the controller's certificate."),
                                             QStringLiteral("hex"));
        const QCommandLineOption measure(
            QStringLiteral("measure"),
            QStringLiteral("Instead of --screenshot: exit once the view is in place, without drawing a picture "
                           "(for the memory figures, which the picture would add to)."));
        // The parser keeps copies, so these local options may go out of scope. The run callback
        // finds them again by name, so its strings must match the ones declared here.
        parser.addOptions({screenshot, show, controller, apiKey, fingerprint, measure});
    };
    tool.run = [](quorvel::Launch &launch) {
        const QCommandLineParser &parser = *launch.parser;
        const bool measure = parser.isSet(QStringLiteral("measure"));
        // One of the two modes has to be chosen; with neither, run returns 2 before any staging is
        // built.
        if (!parser.isSet(QStringLiteral("screenshot")) && !measure) {
            std::fprintf(stderr, "quorvel-screenshots: --screenshot names the PNG to write.\n");
            return 2;
        }
        // With both flags given, --measure wins: the path passed on is empty even if --screenshot
        // named a file.
        quorvel::Staging staging = quorvel::screenshotStaging(
            parser.value(QStringLiteral("show")), measure ? QString() : parser.value(QStringLiteral("screenshot")));
        if (parser.isSet(QStringLiteral("controller"))) {
            SavedController controller;
            controller.host = parser.value(QStringLiteral("controller"));
            // The id comes from the normalised address, while host keeps the text as it was typed.
            controller.id = UnifiClient::normalizeBase(controller.host).toString();
            controller.name = QStringLiteral("Controller");
            controller.apiKey = parser.value(QStringLiteral("api-key"));
            // Assigned only when the option is given, so without it the field keeps its own
            // default rather than receiving the parser's empty string.
            if (parser.isSet(QStringLiteral("fingerprint")))
                controller.certFingerprint = parser.value(QStringLiteral("fingerprint"));
            Profile profile;
            profile.id = QStringLiteral("p-controller");
            profile.name = QStringLiteral("Controller");
            profile.controllers = {controller};
            // The active id has to name an entry of the controllers list; taking it from the same
            // object keeps the two equal.
            profile.activeControllerId = controller.id;
            // Replaces only the profile; the rest of the staging stays as screenshotStaging built
            // it from the screen name and path.
            staging.profile = profile;
        }
        // The staging is a local passed by address, so it stays valid only until runApplication
        // returns, and nothing may keep the pointer beyond that.
        return quorvel::runApplication(launch, &staging);
    };
    // The variant is also lent by address and lives on main's stack, which covers both callbacks
    // for as long as launch is running.
    return quorvel::launch(argc, argv, &tool);
}
