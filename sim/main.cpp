// Stand-alone simulated controller: serves seeded data on 127.0.0.1 until stopped.
#include "sim_controller.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <exception>

// Exit codes: 2 for unusable arguments, 1 when the server cannot start, otherwise the event loop's
// result. The order matters: the key is set before the proxy token copies it, and data, login and
// mode are in place before the port opens.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-simcontroller"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated network controller over HTTPS on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0: any free port)."),
                                        QStringLiteral("P"), QStringLiteral("0"));
    const QCommandLineOption keyOption(QStringLiteral("api-key"),
                                       QStringLiteral("API key (default: random)."), QStringLiteral("K"));
    const QCommandLineOption vouchersOption(QStringLiteral("vouchers"), QStringLiteral("Vouchers per site."),
                                            QStringLiteral("N"), QStringLiteral("40"));
    const QCommandLineOption sitesOption(QStringLiteral("sites"), QStringLiteral("Number of sites."),
                                         QStringLiteral("N"), QStringLiteral("2"));
    const QCommandLineOption scopesOption(
        QStringLiteral("proxy-scopes"),
        QStringLiteral("Act as a proxy service; the API key is a proxy token with these scopes."),
        QStringLiteral("a,b"));
    const QCommandLineOption maxOption(QStringLiteral("proxy-max"),
                                       QStringLiteral("Proxy token's maximum vouchers per request."),
                                       QStringLiteral("N"));
    const QCommandLineOption classicOption(
        QStringLiteral("classic-login"),
        QStringLiteral(
            "User name and password of the classic login, as user:password (default: admin and a random "
            "password that is not shown)."),
        QStringLiteral("user:password"));
    const QCommandLineOption kindOption(
        QStringLiteral("kind"),
        QStringLiteral("What to be: console (the default, with the Integration API), classic-only (a console "
                       "without it) or self-hosted (classic login at /api/login, classic API at the root)."),
        QStringLiteral("kind"), QStringLiteral("console"));
    parser.addOptions({portOption, keyOption, vouchersOption, sitesOption, scopesOption, maxOption, classicOption,
                       kindOption});
    // Handles --help and unknown options itself by ending the program, so the code below sees
    // parsed options only.
    parser.process(app);

    bool ok = true;
    // Port 0 is valid, so ok is needed to tell it from unreadable text. For sites no flag is
    // needed: unreadable text becomes 0 and fails the lower bound.
    const uint port = parser.value(portOption).toUInt(&ok);
    const int vouchers = parser.value(vouchersOption).toInt();
    const int sites = parser.value(sitesOption).toInt();
    // The upper bound protects the later cast to 16 bits, where 65537 would turn into port 1.
    if (!ok || port > 65535 || vouchers < 0 || sites < 1) {
        std::fprintf(stderr, "invalid arguments\n");
        return 2;
    }

    const auto kind = SimController::kindFromName(parser.value(kindOption));
    if (!kind) {
        std::fprintf(stderr, "--kind expects console, classic-only or self-hosted\n");
        return 2;
    }

    SimController sim;
    sim.setKind(*kind);
    // Without the option the random key made by the constructor stays in force.
    if (parser.isSet(keyOption))
        sim.setApiKey(parser.value(keyOption));
    // Replaces the sites and vouchers the constructor has already seeded.
    sim.seed(sites, vouchers);
    if (parser.isSet(classicOption)) {
        const QString login = parser.value(classicOption);
        const qsizetype colon = login.indexOf(QLatin1Char(':'));
        // Covers a missing colon (-1) and an empty user name (0). The split is at the first colon,
        // so "admin:a:b" means user admin with password a:b.
        if (colon <= 0) {
            std::fprintf(stderr, "--classic-login expects user:password\n");
            return 2;
        }
        sim.setClassicCredentials(login.left(colon), login.mid(colon + 1));
    }
    if (parser.isSet(scopesOption)) {
        // In proxy mode the API key serves as the token, so the caller sends the same header
        // either way. The maximum is read only here and has no effect without --proxy-scopes.
        SimProxyToken token;
        token.token = sim.apiKey();
        token.name = QStringLiteral("front-desk");
        // Empty parts are dropped: "a,,b" gives two scopes, and an empty argument gives a token
        // without scopes.
        token.scopes = parser.value(scopesOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parser.isSet(maxOption))
            token.maxVouchersPerRequest = parser.value(maxOption).toInt();
        // From here on the console login and the classic API under /proxy/network are no longer
        // answered.
        sim.setProxyMode(true);
        sim.addProxyToken(token);
    }
    try {
        // Throws when the port cannot be opened. A chosen port of 0 is replaced by the real one,
        // which is why the URL is read afterwards.
        sim.start(quint16(port));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // The key is printed on purpose: this is a throw-away test controller and the caller needs it.
    std::printf("url=%s api-key=%s fingerprint=%s\n", qPrintable(sim.url()), qPrintable(sim.apiKey()),
                qPrintable(sim.fingerprint()));
    // Output to a pipe is held in a buffer, and exec does not return while the server runs;
    // without the flush a calling program would wait for this line.
    std::fflush(stdout);
    return app.exec();
}
