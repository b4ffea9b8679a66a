/*
 * Checks how the app gathers, merges, hides and shares WiFi networks. The pure rules (guest name,
 * merge, join payload) run from data tables, while the rest drive an AppController through
 * WifiFlow, against a simulated controller and stores in memory. A typical flow test connects,
 * scripts a fault or a delay, awaits an operation, then compares the published state with the
 * lines from describe(). Request and read counters show work that must not happen, so they are
 * sampled before the step under test. Each flow test builds its own WifiFlow, so no state passes
 * between tests.
 */
#include "wifi_flow.h"

#include "models/profile_share.h"

#include <QSignalSpy>

namespace {

// Manual entries keep the case of their name in the id, as in "manual:Back", while controller
// entries use the lower-cased name. networkRecord depends on this, since "Office" must print with
// the id "office".
WifiNetwork net(const QString &name, std::optional<QString> password, bool manual = false) {
    WifiNetwork n;
    n.id = manual ? QStringLiteral("manual:") + name : name.toLower();
    n.name = name;
    n.password = std::move(password);
    n.manual = manual;
    return n;
}

const QString kStaff = QStringLiteral("Caf\u00e9 Staff");
const QString kGuest = QStringLiteral("Caf\u00e9 Guest");

} // namespace

class TestWifiNetworks : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    /** The network named on what the guest gets: the one guest network the staff still see, else none. */
    void guestNetworkName_data() {
        QTest::addColumn<QList<WifiNetwork>>("networks");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("expected");
        // Builds a guest network without a password. The name arrives as UTF-8 bytes, so it is
        // decoded explicitly to keep the accented letter intact.
        auto guest = [](const char *name) {
            WifiNetwork n = net(QString::fromUtf8(name), std::nullopt);
            n.guest = true;
            return n;
        };
        QTest::newRow("one guest beside staff") << QList<WifiNetwork>{net("Staff", "s"), guest("Café Guest")}
                                                << QStringList{} << "Café Guest";
        // With two visible guests there is no way to pick one, so the result is an empty string
        // rather than the first match.
        QTest::newRow("two guests: unknown") << QList<WifiNetwork>{guest("A"), guest("B")} << QStringList{} << "";
        // Same two networks as the row above, but hiding A leaves B as the single candidate, so
        // hiding has to be applied before the guests are counted.
        QTest::newRow("the other guest hidden") << QList<WifiNetwork>{guest("A"), guest("B")} << QStringList{"A"}
                                                << "B";
        QTest::newRow("no guest network") << QList<WifiNetwork>{net("Staff", "s")} << QStringList{} << "";
        QTest::newRow("nothing loaded") << QList<WifiNetwork>{} << QStringList{} << "";
    }
    void guestNetworkName() {
        QFETCH(QList<WifiNetwork>, networks);
        QFETCH(QStringList, hidden);
        AppState state;
        state.wifiNetworks = networks;
        state.hiddenWifiSsids = QSet<QString>(hidden.begin(), hidden.end());
        QTEST(state.guestNetworkName(), "expected");
    }

    void mergeRules_data() {
        QTest::addColumn<QList<WifiNetwork>>("fromController");
        QTest::addColumn<QList<WifiNetwork>>("manual");
        QTest::addColumn<WifiOverrides>("overrides");
        QTest::addColumn<QStringList>("expected");
        const std::optional<QString> none;
        // The manual "guest" is dropped because "Guest" already exists, and its password "m" goes
        // with it. The override stored under "GUEST" still matches, giving "Guest=o" in the
        // controller's spelling and without the manual mark.
        QTest::newRow("controller wins over manual of other case, override of third case applies")
            << QList<WifiNetwork>{net("Guest", none)} << QList<WifiNetwork>{net("guest", "m", true)}
            << WifiOverrides{{"GUEST", "o"}} << QStringList{"Guest=o"};
        // Duplicates are dropped inside each list too, and the first one stays: "a" with password
        // 2 loses to "A" with 1, and "c" loses to "C". B has no password, so it prints as its bare
        // name.
        QTest::newRow("controller duplicate dropped, manual appended after")
            << QList<WifiNetwork>{net("A", "1"), net("B", none), net("a", "2")}
            << QList<WifiNetwork>{net("C", "c", true), net("c", "x", true)} << WifiOverrides{}
            << QStringList{"A=1", "B", "C=c (m)"};
        // Both "office" and "OFFICE" match the network Office, and the entry listed later supplies
        // "second". Overrides reach manual networks as well, so Back changes from "m" to "b" and
        // stays manual.
        QTest::newRow("override replaces a reported password and a manual one; later key of a case wins")
            << QList<WifiNetwork>{net("Office", "reported")} << QList<WifiNetwork>{net("Back", "m", true)}
            << WifiOverrides{{"office", "first"}, {"OFFICE", "second"}, {"back", "b"}}
            << QStringList{"Office=second", "Back=b (m)"};
    }
    void mergeRules() {
        QFETCH(QList<WifiNetwork>, fromController);
        QFETCH(QList<WifiNetwork>, manual);
        QFETCH(WifiOverrides, overrides);
        QFETCH(QStringList, expected);
        // The merge is called directly with plain values, so these rows need neither a store nor a
        // controller.
        QCOMPARE(describe(AppController::_mergeWifi(fromController, manual, overrides)), expected);
    }

    /** Manual networks, overrides and hiding through the controller against the simulated one. */
    void loadMergesStoreAndControllerAndHidesExactly() {
        WifiFlow f;
        f.connect();
        // The conditional keeps the message expression from reading an empty error when the
        // connection succeeded.
        QVERIFY2(!f.state().error, qPrintable(f.state().error ? f.state().error->message : QString()));
        // Differs from the controller's guest network by case and outer spaces only. It must count
        // as the same name, so the list below keeps espresso2024 and shows no entry with "mine".
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("  caf\u00e9 guest "), QStringLiteral("mine")));
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("Back Room"), QStringLiteral("b")));
        // A name of spaces alone adds no network and is not reported as a failed save.
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("   "), QStringLiteral("ignored")));
        QCoro::waitFor(f.app->setWifiPassword(QStringLiteral("CAF\u00c9 STAFF"), QStringLiteral("override")));
        QVERIFY(!f.state().wifiError && !f.state().loadingWifi && !f.state().saveFailed);
        QCOMPARE(describe(f.state().wifiNetworks),
                 (QStringList{kGuest + "=espresso2024", kStaff + "=override", "Back Room=b (m)"}));

        // Clearing the override brings back the reported password; removing the manual one drops it.
        QCoro::waitFor(f.app->setWifiPassword(QStringLiteral("CAF\u00c9 STAFF"),
                                              std::nullopt)); // removed by its exact key
        // Removal ignores case: "back room" takes out the entry saved as "Back Room".
        QCoro::waitFor(f.app->removeManualWifi(QStringLiteral("back room")));
        QCOMPARE(describe(f.state().wifiNetworks),
                 (QStringList{kGuest + "=espresso2024", kStaff + "=b4rista-only-1"}));

        // Hiding compares exactly, and survives the next load.
        QCoro::waitFor(f.app->setWifiNetworkHidden(QStringLiteral("caf\u00e9 staff"), true));
        QCoro::waitFor(f.app->setWifiNetworkHidden(kGuest, true));
        f.load();
        QCOMPARE(f.state().hiddenWifiSsids, (QSet<QString>{"caf\u00e9 staff", kGuest}));
        QCOMPARE(describe(f.state().visibleWifiNetworks()), QStringList{kStaff + "=b4rista-only-1"});
        QCoro::waitFor(f.app->setWifiNetworkHidden(kGuest, false));
        // Both networks are visible again although "café staff" is still in the hidden set,
        // because that spelling matches neither of them.
        QCOMPARE(f.state().visibleWifiNetworks().size(), 2);
    }

    void failedControllerReadKeepsManualNetworks() {
        WifiFlow f;
        f.connect(false);
        // Leaves the simulator without WiFi endpoints, so the controller read fails. No explicit
        // load is needed after this, because adding a manual network reloads the list.
        f.sim.setWifiEndpoints({});
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("Back Room"), QStringLiteral("b")));
        const AppState &s = f.state();
        QVERIFY(s.wifiError);
        QVERIFY(!s.loadingWifi);
        // An error and a usable list can stand together: the failed read sets wifiError, yet the
        // stored network is still published.
        QCOMPARE(describe(s.wifiNetworks), QStringList{"Back Room=b (m)"});
    }

    void unreadableOverridesCountAsNone() {
        WifiFlow f;
        f.connect();
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("Back Room"), QStringLiteral("b")));
        // The store now throws on reading overrides. The load treats this as having no overrides
        // and reports no error.
        f.wifi->refuseOverrides = true;
        f.load();
        QVERIFY(!f.state().wifiError);
        QCOMPARE(f.state().wifiNetworks.size(), 2); // the manual list is not read without the overrides
    }

    void unreadableHiddenSetStopsTheLoad() {
        WifiFlow f;
        f.connect();
        f.load();
        QCOMPARE(f.state().wifiNetworks.size(), 2);
        // This is valid JSON but not a form the store accepts for the hidden set, so the next read
        // of it fails.
        f.wifi->kv->values.insert(SecureWifiPasswordStore::hiddenKey(f.scope()), QStringLiteral("{\"a\":1}"));
        // Sampled before the second load. Unchanged counts afterwards show that the hidden set is
        // read first and that its failure stops the load before overrides, manual networks or the
        // controller are asked.
        const int overrideReads = f.wifi->overrideReads;
        const int manualReads = f.wifi->manualReads;
        const int requests = f.wifiRequests();
        f.load();
        const AppState &s = f.state();
        // The two networks from the first load are cleared as well. Keeping them would show a list
        // for which it is unknown what should be hidden.
        QVERIFY(s.wifiNetworks.isEmpty());
        QVERIFY(!s.loadingWifi);
        QVERIFY(s.wifiError);
        QVERIFY2(s.wifiError->message.contains(QLatin1String("Invalid hidden WiFi preferences")),
                 qPrintable(s.wifiError->message));
        QCOMPARE(f.wifi->overrideReads, overrideReads);
        QCOMPARE(f.wifi->manualReads, manualReads);
        QCOMPARE(f.wifiRequests(), requests);
    }

    void loadOvertakenBySiteSwitchPublishesNothing() {
        WifiFlow f(2);
        f.connect(false);
        QCOMPARE(f.state().sites.size(), 2);
        const Site first = f.state().sites.at(0);
        const Site second = f.state().sites.at(1);
        // Delays only the first site's listing by 400 ms, so the second site's load can finish
        // while the first is still under way.
        SimFault slow;
        slow.delayMs = 400;
        f.sim.injectFault(
            QStringLiteral("/proxy/network/integration/v1/sites/%1/wifi/broadcasts").arg(first.id), slow);
        f.app->selectSite(first);
        // Waits until the first request has reached the simulator. Switching earlier could mean
        // there was no running load to overtake. Selecting the site starts the load by itself.
        QTRY_VERIFY(f.wifiRequests() == 1);
        f.app->selectSite(second);
        QTRY_VERIFY(!f.state().loadingWifi);
        QTest::qWait(700); // the slow load for the first site has finished by now
        // Had the late answer been published, the first site's networks would have replaced these.
        // The names carry no passwords because the connection was made without the admin login.
        QCOMPARE(describe(f.state().wifiNetworks), (QStringList{"Terrace Staff", "Terrace Guest"}));
        QCOMPARE(f.state().selectedSite, second);
    }

    void hideDuringLoadIsKept() {
        WifiFlow f;
        f.connect();
        // The load reads the still empty hidden set, then waits 300 ms before handing it over,
        // which leaves time for the hide to be stored in between.
        f.wifi->hiddenReadDelayMs = 300;
        // The task runs up to its first suspension when called, so loadingWifi is already true on
        // the next line. It is kept in a variable and awaited later so that the hide overlaps it.
        auto load = f.app->loadWifiNetworks(); // holds the hidden set from before the hide
        QVERIFY(f.state().loadingWifi);
        QCoro::waitFor(f.app->setWifiNetworkHidden(kStaff, true));
        QCOMPARE(f.state().hiddenWifiSsids, QSet<QString>{kStaff});
        QCoro::waitFor(std::move(load));
        // The load finishes with its old, empty set, but must not put that over the newer one in
        // the state.
        QCOMPARE(f.state().hiddenWifiSsids, QSet<QString>{kStaff});
        QCOMPARE(f.state().wifiNetworks.size(), 2);
        QCOMPARE(f.state().visibleWifiNetworks().size(), 1);
    }

    void hideFailuresAndControllerSwitch() {
        WifiFlow f;
        f.connect();
        f.wifi->kv->refuseWrites = true;
        QCoro::waitFor(f.app->setWifiNetworkHidden(kStaff, true));
        // A refused hide is reported through error, not through saveFailed as for a refused manual
        // network, and the hidden set in the state stays as it was.
        QVERIFY(f.state().error);
        QVERIFY(!f.state().saveFailed);
        QVERIFY(f.state().hiddenWifiSsids.isEmpty());

        // A hide stored while the selected profile goes away does not touch the new scope's set.
        f.wifi->kv->refuseWrites = false;
        f.app->clearError();
        // Holds the write back for 200 ms so that the profile is deleted while the hide is still
        // pending.
        f.wifi->hiddenWriteDelayMs = 200;
        auto hide = f.app->setWifiNetworkHidden(kGuest, true);
        QCoro::waitFor(f.app->deleteProfile(*f.state().selectedProfileId));
        QCOMPARE(f.scope(), QString());
        QCoro::waitFor(std::move(hide));
        QVERIFY(f.state().hiddenWifiSsids.isEmpty());
        QVERIFY(!f.state().error);
    }

    void refusedWritesStillReload() {
        WifiFlow f;
        f.connect();
        f.wifi->kv->refuseWrites = true;
        // Baseline for counting reloads: each accepted change below adds one request, even when
        // its write is refused.
        const int before = f.wifiRequests();
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("Back Room"), QStringLiteral("b")));
        QVERIFY(f.state().saveFailed);
        QCOMPARE(f.wifiRequests(), before + 1);
        QCOMPARE(f.state().wifiNetworks.size(), 2); // what the store really holds
        QCoro::waitFor(f.app->setWifiPassword(kGuest, QStringLiteral("x")));
        // The name belongs to a controller network and not to a manual one, yet the removal still
        // reloads. Together with the password change this makes before + 3.
        QCoro::waitFor(f.app->removeManualWifi(kGuest));
        QCOMPARE(f.wifiRequests(), before + 3);
        // A blank name returns early, so the count stays at before + 3.
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("  "), QStringLiteral("b")));
        QCOMPARE(f.wifiRequests(), before + 3);
    }

    void switchingTheFeatureOff() {
        WifiFlow f;
        f.connect();
        // Opening the tab starts a load by itself, and nothing here can be awaited for it, so the
        // result is polled.
        f.app->selectTab(HomeTab::wifi);
        QTRY_COMPARE(f.state().wifiNetworks.size(), 2);
        QCoro::waitFor(f.app->setWifiVisible(false));
        // The WiFi tab cannot stay selected once the feature is off, so the app falls back to the
        // create tab. The choice is also written to the settings store.
        QCOMPARE(f.state().tab, HomeTab::create);
        QVERIFY(f.state().wifiNetworks.isEmpty() && !f.state().loadingWifi && !f.state().wifiVisible);
        QCOMPARE(QCoro::waitFor(f.settings->getWifiVisible()), false);

        // Every WiFi operation is now a no-op.
        const int requests = f.wifiRequests();
        f.app->selectTab(HomeTab::wifi);
        QCOMPARE(f.state().tab, HomeTab::create);
        f.load();
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("Back Room"), QStringLiteral("b")));
        QCoro::waitFor(f.app->setWifiNetworkHidden(kStaff, true));
        QCOMPARE(f.wifiRequests(), requests);
        // Asks the store directly, since an empty list in the state would not show that nothing
        // was saved.
        QVERIFY(QCoro::waitFor(f.wifi->manualNetworks(f.scope())).isEmpty());
        QVERIFY(f.state().hiddenWifiSsids.isEmpty());

        QCoro::waitFor(f.app->setWifiVisible(true));
        // Switching the feature on again does not bring the networks back by itself; they return
        // with the next load.
        QVERIFY(f.state().wifiVisible && f.state().wifiNetworks.isEmpty());
        f.load();
        QCOMPARE(f.state().wifiNetworks.size(), 2);
    }

    void proxyModeIsANoOp() {
        WifiFlow f;
        f.sim.setProxyMode(true);
        SimProxyToken token;
        // The API key doubles as the proxy token, so the usual connect() works unchanged in proxy
        // mode.
        token.token = f.sim.apiKey();
        token.scopes = {QStringLiteral("vouchers:create")};
        f.sim.addProxyToken(token);
        f.connect(false);
        // Confirms that proxy mode was recognised. Without this check, zero requests could simply
        // mean a failed connection.
        QVERIFY(f.state().proxyInfo);
        f.load();
        QCoro::waitFor(f.app->addManualWifi(QStringLiteral("Back Room"), QStringLiteral("b")));
        QCOMPARE(f.wifiRequests(), 0);
        QVERIFY(f.state().wifiNetworks.isEmpty());
        QVERIFY(QCoro::waitFor(f.wifi->manualNetworks(f.scope())).isEmpty());
    }

    void joinPayload_data() {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<std::optional<QString>>("password");
        QTest::addColumn<bool>("open");
        QTest::addColumn<std::optional<QString>>("expected");
        const std::optional<QString> none;
        // A backslash goes before each special character: "Bar;1" becomes Bar\;1 and "a:b" becomes
        // a\:b. The literals double each backslash for C++.
        QTest::newRow("escaped") << "Bar;1" << std::optional<QString>("a:b") << false
                                 << std::optional<QString>("WIFI:T:WPA;S:Bar\\;1;P:a\\:b;;");
        // An open network leaves out the P field, even when a password is supplied.
        QTest::newRow("escaped open") << "Bar;1" << std::optional<QString>("a:b") << true
                                      << std::optional<QString>("WIFI:T:nopass;S:Bar\\;1;;");
        // The password "q"; ends in an escaped semicolon. The payload therefore closes with three:
        // the escaped one, the one ending the P field and the one ending the whole code.
        QTest::newRow("all five") << "a\\b,c" << std::optional<QString>("\"q\";") << false
                                  << std::optional<QString>("WIFI:T:WPA;S:a\\\\b\\,c;P:\\\"q\\\"\\;;;");
        QTest::newRow("blank ssid") << "   " << std::optional<QString>("pw") << false << none;
        QTest::newRow("blank ssid open") << "   " << none << true << none;
        // For a secured network an empty password counts as missing, so there is no payload rather
        // than one that cannot join.
        QTest::newRow("empty password") << "Net" << std::optional<QString>("") << false << none;
        QTest::newRow("no password") << "Net" << none << false << none;
        QTest::newRow("open without password")
            << "Net" << none << true << std::optional<QString>("WIFI:T:nopass;S:Net;;");
        // Blank names are refused, but outer spaces in any other name are kept, because they are
        // part of the SSID.
        QTest::newRow("ssid kept untrimmed") << " Net " << std::optional<QString>("p") << false
                                             << std::optional<QString>("WIFI:T:WPA;S: Net ;P:p;;");
    }
    void joinPayload() {
        QFETCH(QString, ssid);
        QFETCH(std::optional<QString>, password);
        QFETCH(bool, open);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(wifiJoinQrData(ssid, password, open), expected);
        // The member function takes no open flag, so only the secured rows apply. It returns an
        // empty string where the free function returns no value.
        if (!open)
            QCOMPARE(net(ssid, password).joinQrData(), expected.value_or(QString()));
    }

    void networkRecord() {
        WifiNetwork n = net(QStringLiteral("Office"), QStringLiteral("pw"));
        n.guest = true;
        const WifiNetwork copy = n.copyWith(QStringLiteral("new"));
        QCOMPARE(copy.password, QStringLiteral("new"));
        // Putting the old password back gives an equal record, so copyWith carries over the name,
        // the id and the guest flag.
        QCOMPARE(copy.copyWith(QStringLiteral("pw")), n);
        // Passing no value clears the password; it does not mean "leave unchanged".
        QVERIFY(!(n.copyWith(std::nullopt) == n));
        // The printed form leaves the password out.
        QCOMPARE(n.toString(), QStringLiteral("WifiNetwork(Office, office, guest=true)"));
        QCOMPARE(qHash(n), qHash(copy.copyWith(QStringLiteral("pw"))));
    }

    /** A share code read back and imported connects to the controller with its passwords as manual networks.
     */
    void importRoundTrip() {
        WifiFlow f;
        f.connect();
        const Profile sender = f.state().profiles.first();
        const QString controllerId = sender.controllers.first().id;
        QMap<QString, QList<SharedWifi>> wifi;
        // The leading space in " spaced" is deliberate: it has to survive encoding, parsing and
        // storing without being trimmed.
        wifi.insert(controllerId, {SharedWifi{kGuest, QStringLiteral("shared-guest")},
                                   SharedWifi{QStringLiteral("Back Room"), QStringLiteral(" spaced")}});
        const QString code = ProfileShare::of(sender, wifi).encode();
        // The sender is logged in with the classic password, so its profile holds one that could
        // leak into the code.
        QVERIFY(!code.contains(f.sim.classicPassword()));

        // A fresh device with empty stores reaches the same controller.
        WifiFlow receiver;
        const ProfileShare share = ProfileShare::parse(code);
        QCoro::waitFor(receiver.app->importSharedProfile(share));
        // This is a reference into the controller's state, so the later checks through it see what
        // receiver.load() changed.
        const AppState &s = receiver.state();
        QVERIFY2(!s.error, qPrintable(s.error ? s.error->message : QString()));
        QCOMPARE(s.screen, AppScreen::home);
        QVERIFY(receiver.app->client());
        QCOMPARE(s.profiles.size(), 1);
        const SavedController active = *s.activeController();
        // The controller id is the same after import. The shared networks are stored under it, so
        // a new id would leave them out of reach.
        QCOMPARE(active.id, controllerId);
        QCOMPARE(active.apiKey, f.sim.apiKey());
        // The admin login is not shared, so the receiver gets network names from the controller
        // but no passwords.
        QVERIFY(!active.username && !active.password);
        QCOMPARE(receiver.profiles->selected, s.profiles.first().id);
        QCOMPARE(describe(QCoro::waitFor(receiver.wifi->manualNetworks(controllerId))),
                 (QStringList{kGuest + "=shared-guest (m)", "Back Room= spaced (m)"}));

        // The controller's own entry wins over the shared manual one of the same name.
        receiver.load();
        // Café Guest appears without a password: the manual entry of that name is dropped whole,
        // and its "shared-guest" does not fill the gap.
        QCOMPARE(describe(s.wifiNetworks),
                 (QStringList{kStaff, kGuest, "Old Guest", "Back Room= spaced (m)"}));

        // Importing the same code again adds a second profile with its own id and selects it,
        // instead of replacing the first.
        QCoro::waitFor(receiver.app->importSharedProfile(share));
        QCOMPARE(receiver.state().profiles.size(), 2);
        QVERIFY(receiver.state().profiles.at(0).id != receiver.state().profiles.at(1).id);
        QCOMPARE(receiver.state().selectedProfileId, receiver.state().profiles.at(1).id);
    }
};

// Supplies main() with an application object, whose event loop the awaited tasks and polled checks
// run on. The moc include after it is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(TestWifiNetworks)
#include "test_wifi_networks.moc"
