/*
 * Runs the models behind the profile, sharing and settings screens against an AppController whose
 * stores are in-memory fakes. A fixture builds the controller, and tests publish a state or call a
 * model, then compare what the model shows with the state and with what reached the store. Results
 * that arrive through coroutines are awaited with the QTRY macros, which keep the event loop
 * running; plain comparisons must hold at that moment. Functions ending in _data supply the rows
 * for the test of the same name.
 */
#include "core/core_fakes.h"
#include "state/app_controller.h"
#include "state/language.h"
#include "state/providers.h"
#include "state/wifi_password_store.h"
#include "ui/controllers/profile_actions.h"
#include "ui/controllers/profile_share_model.h"
#include "ui/controllers/profiles_model.h"
#include "ui/settings/product_info.h"
#include "ui/settings/settings_model.h"
#include "platform/biometric_lock.h"
#include "platform/menu_bar_service.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// Makes publish() callable from a test, so a state can be set directly without running the
// operations that would lead to it.
class PublishingController : public AppController {
  public:
    using AppController::AppController;
    using AppController::publish;
};

SavedController controllerNamed(const QString &id, const QString &name) {
    SavedController c;
    c.id = id;
    c.name = name;
    c.host = QStringLiteral("10.0.0.") + id.right(1);
    c.apiKey = QStringLiteral("key-") + id;
    c.certFingerprint = QStringLiteral("fp-") + id;
    return c;
}

Profile profileNamed(const QString &id, const QString &name, QList<SavedController> controllers) {
    Profile p;
    p.id = id;
    p.name = name;
    p.controllers = controllers;
    // The first controller becomes the active one. An empty list leaves the active id unset, and
    // first() must not be called on it.
    if (!controllers.isEmpty())
        p.activeControllerId = controllers.first().id;
    return p;
}

/** A controller over in-memory stores, with state a test publishes directly. */
struct Fixture {
    // The order of these members matters: they are built from top to bottom, the container takes
    // the two stores and the controller takes the container. They are destroyed in reverse, so the
    // controller goes before what it uses. The test keeps its own pointers to the stores to look
    // at what was written.
    std::shared_ptr<ScriptedProfileStore> store = std::make_shared<ScriptedProfileStore>();
    std::shared_ptr<ScriptedSettingsStore> settings = std::make_shared<ScriptedSettingsStore>();
    ProviderContainer container{{
        ProviderContainer::overrideWith<ProfileStore>(profileStoreProvider, store),
        ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider, settings),
        ProviderContainer::overrideWith<MenuBarService>(menuBarServiceProvider, std::make_shared<NoopMenuBarService>()),
        ProviderContainer::overrideWith<WifiPasswordStore>(wifiPasswordStoreProvider,
                                                           std::make_shared<InMemoryWifiPasswordStore>()),
    }};
    PublishingController controller{container};

    Fixture() { controller.build(); }

    /** Three profiles: Cafe (two controllers, selected), Bar (one), Empty (none). */
    void arrangeThree() {
        const QList<Profile> profiles{
            profileNamed(QStringLiteral("p1"), QStringLiteral("Cafe"),
                         {controllerNamed(QStringLiteral("c1"), QStringLiteral("Front desk")),
                          controllerNamed(QStringLiteral("c2"), QStringLiteral("Terrace"))}),
            profileNamed(QStringLiteral("p2"), QStringLiteral("Bar"), {controllerNamed(QStringLiteral("c3"), QStringLiteral("Bar"))}),
            profileNamed(QStringLiteral("p3"), QStringLiteral("Empty"), {})};
        // Store and state both get the profiles, because the undo tests compare the two after each
        // operation.
        store->profiles = profiles;
        store->selected = QStringLiteral("p1");
        // A copy of the current state is changed and published as a whole, so fields not set here
        // keep their values.
        AppState s = controller.state();
        s.profiles = profiles;
        s.selectedProfileId = QStringLiteral("p1");
        s.screen = AppScreen::home;
        controller.publish(s);
    }
    void setConnecting(bool on) {
        // Starts from the current state, so profiles and a selection published earlier stay.
        AppState s = controller.state();
        s.connecting = on;
        controller.publish(s);
    }
};

// Biometrics whose results a test chooses. Both flags are read when a call runs, so they can
// change between two prompts, and each prompt's text is added to reasons in order.
class Biometry : public Biometrics {
  public:
    bool supported = true;
    bool answer = true;
    QStringList reasons;
    QCoro::Task<bool> isSupported() override { co_return bool(supported); }
    QCoro::Task<bool> authenticate(QString reason) override {
        reasons << reason;
        co_return bool(answer);
    }
};

// Fails at reading the hidden networks and otherwise behaves like the in-memory store it derives
// from.
class FailingWifiStore : public InMemoryWifiPasswordStore {
  public:
    QCoro::Task<QSet<QString>> hiddenNetworks(QString) override {
        // The co_return below is not reached, but it makes this function a coroutine. The
        // exception is therefore kept in the task and thrown at whoever awaits it, instead of
        // leaving the call itself.
        throw std::runtime_error("keystore locked");
        co_return {};
    }
};

} // namespace

class TestProfileModels : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    /**
     * What each tile offers, by place: the selected profile is not connected again in the tab (it
     * can be removed, disconnecting it) but reconnects in the switcher; no share without
     * controllers in the tab; nothing connects or goes while connecting; the active controller is
     * neither connected nor removed.
     */
    void tileActions_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("connecting");
        QTest::addColumn<QString>("profileId");
        // connect, remove, share, rename
        QTest::addColumn<QList<bool>>("actions");
        // QTest checks the type of each value streamed into a row against its column, so the
        // contexts are turned into int first.
        const int tab = TileContext::Tab, switcher = TileContext::Switcher, landing = TileContext::Landing;
        QTest::newRow("tab, selected") << tab << false << "p1" << QList<bool>{false, true, true, true};
        QTest::newRow("tab, other") << tab << false << "p2" << QList<bool>{true, true, true, true};
        QTest::newRow("tab, no controllers") << tab << false << "p3" << QList<bool>{true, true, false, true};
        // Differs from the row "tab, other" only in connecting: connect and remove turn false,
        // while share and rename stay.
        QTest::newRow("tab, connecting") << tab << true << "p2" << QList<bool>{false, false, true, true};
        QTest::newRow("switcher, selected") << switcher << false << "p1" << QList<bool>{true, false, true, false};
        // p3 has no controllers and can still be shared here, unlike in the tab.
        QTest::newRow("switcher, no controllers") << switcher << false << "p3" << QList<bool>{true, false, true, false};
        QTest::newRow("switcher, connecting") << switcher << true << "p1" << QList<bool>{false, false, true, false};
        // The landing connects and removes even the selected profile, but offers neither sharing
        // nor renaming.
        QTest::newRow("landing, selected") << landing << false << "p1" << QList<bool>{true, true, false, false};
        QTest::newRow("landing, connecting") << landing << true << "p2" << QList<bool>{false, false, false, false};
    }
    void tileActions() {
        QFETCH(int, context);
        QFETCH(bool, connecting);
        QFETCH(QString, profileId);
        QFETCH(QList<bool>, actions);
        Fixture f;
        ProfilesModel model;
        // Created before the model is attached, so it sees the rows arrive and reports a failure
        // when the model's signals and its row counts do not agree.
        QAbstractItemModelTester tester(&model);
        model.setTileContext(context);
        model.attach(&f.controller);
        f.arrangeThree();
        f.setConnecting(connecting);
        const QModelIndex row = model.index(model.indexOf(profileId));
        // An invalid index answers each role with an empty variant, which toBool() reads as false.
        // Without this check a missing profile would pass for one that offers nothing.
        QVERIFY(row.isValid());
        const QList<bool> offered{row.data(ProfilesModel::CanConnectRole).toBool(),
                                  row.data(ProfilesModel::CanRemoveRole).toBool(),
                                  row.data(ProfilesModel::CanShareRole).toBool(),
                                  row.data(ProfilesModel::CanRenameRole).toBool()};
        QCOMPARE(offered, actions);
    }

    void controllerActions_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("connecting");
        QTest::addColumn<QString>("controllerId");
        QTest::addColumn<QList<bool>>("actions"); // connect, remove
        const int tab = TileContext::Tab, switcher = TileContext::Switcher;
        QTest::newRow("tab, active") << tab << false << "c1" << QList<bool>{false, false};
        QTest::newRow("tab, other") << tab << false << "c2" << QList<bool>{true, true};
        // A controller in the tab can still be removed while connecting, unlike a profile; only
        // connect turns false.
        QTest::newRow("tab, other while connecting") << tab << true << "c2" << QList<bool>{false, true};
        QTest::newRow("switcher, other") << switcher << false << "c2" << QList<bool>{true, false};
        QTest::newRow("switcher, active") << switcher << false << "c1" << QList<bool>{false, false};
        QTest::newRow("switcher, connecting") << switcher << true << "c2" << QList<bool>{false, false};
    }
    void controllerActions() {
        QFETCH(int, context);
        QFETCH(bool, connecting);
        QFETCH(QString, controllerId);
        QFETCH(QList<bool>, actions);
        Fixture f;
        ProfileControllersModel model;
        QAbstractItemModelTester tester(&model);
        model.setTileContext(context);
        model.attach(&f.controller);
        f.arrangeThree();
        f.setConnecting(connecting);
        // The fixture has three controllers in all; the model lists the two of the selected
        // profile.
        QCOMPARE(model.rowCount(), 2);
        for (int i = 0; i < model.rowCount(); ++i) {
            const QModelIndex row = model.index(i);
            if (row.data(ProfileControllersModel::IdRole).toString() != controllerId)
                continue;
            QCOMPARE((QList<bool>{row.data(ProfileControllersModel::CanConnectRole).toBool(),
                                  row.data(ProfileControllersModel::CanRemoveRole).toBool()}),
                     actions);
            return;
        }
        // Reached only when no row has the id. Without it the test would pass with nothing
        // compared.
        QFAIL("controller not listed");
    }

    /** One controller: the profile's name; two: the name and the active controller's. */
    void chipLabel_data() {
        QTest::addColumn<int>("controllers");
        QTest::addColumn<QString>("activeId");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << 0 << QString() << QStringLiteral("Cafe");
        QTest::newRow("one") << 1 << QStringLiteral("c1") << QStringLiteral("Cafe");
        QTest::newRow("two, second active") << 2 << QStringLiteral("c2") << QStringLiteral("Cafe · Terrace");
        // An active id that matches no controller falls back to the first one, Front desk.
        QTest::newRow("two, stale active id") << 2 << QStringLiteral("gone") << QStringLiteral("Cafe · Front desk");
    }
    void chipLabel() {
        QFETCH(int, controllers);
        QFETCH(QString, activeId);
        QFETCH(QString, label);
        const QList<SavedController> all{controllerNamed(QStringLiteral("c1"), QStringLiteral("Front desk")),
                                         controllerNamed(QStringLiteral("c2"), QStringLiteral("Terrace"))};
        // Takes the first controllers of the list: 0 gives none, 1 gives Front desk alone and 2
        // gives both.
        Profile p = profileNamed(QStringLiteral("p1"), QStringLiteral("Cafe"), all.mid(0, controllers));
        // Overrides the active id that profileNamed() chose. The empty string in the table stands
        // for no active controller.
        p.activeControllerId = activeId.isEmpty() ? std::nullopt : std::optional<QString>(activeId);
        Fixture f;
        ProfilesModel model;
        model.attach(&f.controller);
        // A controller that has only been built has no selected profile; the state published next
        // brings one.
        QCOMPARE(model.hasSelectedProfile(), false);
        AppState s = f.controller.state();
        s.profiles = {p};
        s.selectedProfileId = p.id;
        f.controller.publish(s);
        QCOMPARE(model.chipLabel(), label);
    }

    /**
     * Removing and undoing puts the very record back: same id, same place, same keys and pins,
     * in the state and in the store; an undo works once.
     */
    void undoRemovedProfile() {
        Fixture f;
        ProfilesModel model;
        QAbstractItemModelTester tester(&model);
        model.attach(&f.controller);
        ProfileActions actions;
        actions.attach(&f.controller);
        f.arrangeThree();
        // A copy, since the removal changes the list this profile is read from.
        const Profile before = f.controller.state().profiles.at(1);

        // Set up before the removal, because the signal has to arrive during removeProfile(): the
        // count is checked right after it returns, without waiting.
        QSignalSpy offered(&actions, &ProfileActions::undoOffered);
        const int token = actions.removeProfile(QStringLiteral("p2"));
        QVERIFY(token > 0);
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.at(0).at(1).toString(), QStringLiteral("profile"));
        QTRY_COMPARE(model.rowCount(), 2);
        // Not awaited: once the model shows two rows, the store must already hold two as well.
        QCOMPARE(f.store->profiles.size(), 2);

        QVERIFY(actions.undo(token));
        QTRY_COMPARE(model.rowCount(), 3);
        // Place 1 lies between Cafe and Empty. A profile that was merely appended would be found
        // at 2.
        QCOMPARE(f.controller.state().profiles.at(1), before);
        QCOMPARE(f.store->profiles.at(1), before);
        QCOMPARE(f.store->profiles.at(1).controllers.at(0).apiKey, QStringLiteral("key-c3"));
        QCOMPARE(model.indexOf(QStringLiteral("p2")), 1);
        // The token was used up by the first undo, so the second call returns false.
        QVERIFY(!actions.undo(token));

        // Gone again, and the selection was never touched.
        actions.removeProfile(QStringLiteral("p2"));
        QTRY_COMPARE(f.store->profiles.size(), 2);
        QCOMPARE(f.controller.state().selectedProfileId, std::optional<QString>(QStringLiteral("p1")));
    }

    /** The selected profile removed on the landing comes back selected. */
    void undoRemovedSelectedProfileSelectsItAgain() {
        Fixture f;
        ProfileActions actions;
        actions.attach(&f.controller);
        f.arrangeThree();
        const int token = actions.removeProfile(QStringLiteral("p1"));
        // Waits for the selection to go before undoing. Otherwise the comparison after the undo
        // could pass on a selection that had never been cleared.
        QTRY_VERIFY(!f.controller.state().selectedProfileId);
        QVERIFY(!f.store->selected);
        actions.undo(token);
        QTRY_COMPARE(f.controller.state().selectedProfileId, std::optional<QString>(QStringLiteral("p1")));
        QCOMPARE(f.store->selected, std::optional<QString>(QStringLiteral("p1")));
        // The profile has to return to the first place too, not only to the selection.
        QCOMPARE(f.controller.state().profiles.at(0).id, QStringLiteral("p1"));
    }

    /** A removed controller comes back at its place in its profile, with its key and pin. */
    void undoRemovedController() {
        Fixture f;
        ProfileControllersModel model;
        QAbstractItemModelTester tester(&model);
        model.attach(&f.controller);
        ProfileActions actions;
        actions.attach(&f.controller);
        f.arrangeThree();
        // c1 first: make c2 active so c1 may go.
        AppState s = f.controller.state();
        s.profiles[0].activeControllerId = QStringLiteral("c2");
        f.controller.publish(s);
        // Taken after c2 became active, so the comparison at the end also requires that the undo
        // leaves c2 active and does not switch back to c1.
        const Profile before = f.controller.state().profiles.at(0);

        const int token = actions.removeController(QStringLiteral("p1"), QStringLiteral("c1"));
        QVERIFY(token > 0);
        QTRY_COMPARE(model.rowCount(), 1);
        QVERIFY(actions.undo(token));
        QTRY_COMPARE(model.rowCount(), 2);
        QCOMPARE(f.controller.state().profiles.at(0), before);
        // The controller must be first again in the store as well, ahead of c2, with the host, key
        // and pin it had.
        QCOMPARE(f.store->profiles.at(0).controllers.at(0), before.controllers.at(0));
    }

    /** The paste dialog's problem texts, in the current language; a readable code imports. */
    void shareCodeProblems_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("web address") << "https://example.com/wifi" << "en" << "This is not a valid profile link.";
        // The version counts before the content: this link has no controllers either, but v=3 gets
        // the text about a newer app. The next row has the same content with v=2 and gets the text
        // about a missing part.
        QTest::newRow("newer version") << "quorvel://profile?v=3&n=Bar" << "en"
                                       << "This code was made by a newer version of the app. Update to add it.";
        QTest::newRow("no controllers") << "quorvel://profile?v=2&n=Bar" << "en"
                                        << "This code is missing something and cannot be added.";
        QTest::newRow("German") << "https://example.com" << "de" << "Das ist kein gültiger Profil-Link.";
    }
    void shareCodeProblems() {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, message);
        Fixture f;
        f.arrangeThree();
        ProfileActions actions;
        actions.attach(&f.controller);
        QCOMPARE(actions.importShareCode(text, language), message);
        // A refused code adds nothing: the three profiles of the fixture are still the only ones.
        QCOMPARE(f.controller.state().profiles.size(), 3);
    }

    void renameTrimsAndRefusesBlanks() {
        Fixture f;
        f.arrangeThree();
        ProfileActions actions;
        actions.attach(&f.controller);
        // Three spaces trim to an empty name, which is refused with false.
        QVERIFY(!actions.rename(QStringLiteral("p2"), QStringLiteral("   ")));
        QVERIFY(actions.rename(QStringLiteral("p2"), QStringLiteral("  Bar Nord  ")));
        // rename() answers at once whether it takes the name, while the new name may reach the
        // state later, so it is awaited.
        QTRY_COMPARE(f.controller.state().profiles.at(1).name, QStringLiteral("Bar Nord"));
        QCOMPARE(f.store->profiles.at(1).name, QStringLiteral("Bar Nord"));
    }

    /** The share code is made only with the passwords; a failed collection gives none. */
    void shareCodeNeedsThePasswords() {
        Fixture f;
        f.arrangeThree();
        ProfileShareModel ok;
        // Each of the two models gets its own password store, so one collection can succeed and
        // the other fail over the same controller and profile.
        ok.setWifiStore(std::make_shared<InMemoryWifiPasswordStore>());
        ok.setProfileId(QStringLiteral("p1"));
        ok.attach(&f.controller);
        QTRY_COMPARE(ok.status(), QStringLiteral("ready"));
        // The label joins the profile's name and its number of controllers, here 2.
        QCOMPARE(ok.label(), QStringLiteral("Cafe · 2"));
        // Parsing the code again shows that it carries the name and both controllers, which a
        // check for a code that is not empty would miss.
        const ProfileShare share = ProfileShare::parse(ok.code());
        QCOMPARE(share.name, QStringLiteral("Cafe"));
        QCOMPARE(share.controllers.size(), 2);

        ProfileShareModel failing;
        failing.setWifiStore(std::make_shared<FailingWifiStore>());
        failing.setProfileId(QStringLiteral("p1"));
        failing.attach(&f.controller);
        // The exception from the store has to end as a status. The checks after it require that no
        // partial code is left and that copy() reports false.
        QTRY_COMPARE(failing.status(), QStringLiteral("failed"));
        QVERIFY(failing.code().isEmpty());
        QVERIFY(!failing.copy());
    }

    /** "System language" stores no language; a refused write says so and still switches. */
    void languageChoice() {
        Fixture f;
        // Set before the language controller is built, so that it starts with a stored choice.
        f.settings->language = QStringLiteral("de");
        auto language = std::make_shared<LanguageController>(f.settings);
        language->build();
        SettingsModel model;
        model.setServices(language, std::make_shared<Biometry>(), f.settings);
        model.attach(&f.controller);
        QTRY_COMPARE(model.language(), QStringLiteral("de"));

        model.selectLanguage(QStringLiteral("system"));
        QTRY_VERIFY(!model.saving());
        // The store holds an optional language: choosing the system's clears it, while the model
        // reports the word "system".
        QVERIFY(!f.settings->language);
        QCOMPARE(model.language(), QStringLiteral("system"));

        QSignalSpy notSaved(&model, &SettingsModel::notSaved);
        // Writes are refused from here on. One notSaved signal shows that the failure was
        // reported, and the language after it shows that the choice took effect all the same.
        f.settings->refuseWrites = true;
        model.selectLanguage(QStringLiteral("en"));
        QTRY_COMPARE(notSaved.size(), 1);
        QCOMPARE(model.language(), QStringLiteral("en"));
        QVERIFY(!model.saving());
    }

    /** The lock card: absent where unsupported; the switch moves only after authentication. */
    void lockCard() {
        Fixture f;
        auto language = std::make_shared<LanguageController>(f.settings);
        auto unsupported = std::make_shared<Biometry>();
        unsupported->supported = false;
        SettingsModel absent;
        absent.setServices(language, unsupported, f.settings);
        absent.attach(&f.controller);
        // False could also mean that the answer has not arrived yet, so waiting for false would
        // prove nothing. The event loop runs for 50 ms to let the query finish first.
        QTest::qWait(50);
        QVERIFY(!absent.lockSupported());

        auto biometry = std::make_shared<Biometry>();
        biometry->answer = false;
        SettingsModel model;
        model.setServices(language, biometry, f.settings);
        model.attach(&f.controller);
        QTRY_VERIFY(model.lockSupported());
        model.setLockEnabled(true);
        // Waits for the attempt to end and not for the switch: the switch is expected to stay off,
        // so its value cannot tell when the attempt is over.
        QTRY_VERIFY(!model.lockBusy());
        QVERIFY(!model.lockEnabled());
        QVERIFY(!f.settings->biometricLock);
        // Compares the whole list, so a second prompt would fail the test.
        QCOMPARE(biometry->reasons, QStringList{QStringLiteral("Confirm to lock the app")});

        // The model shares this object, so the new answer applies to its next prompt.
        biometry->answer = true;
        model.setLockEnabled(true);
        QTRY_VERIFY(model.lockEnabled());
        QVERIFY(f.settings->biometricLock);

        // A refused write leaves the switch where it was.
        f.settings->refuseWrites = true;
        // The answer is still true, so authentication passes and only the write fails. The last
        // reason shows that turning the lock off asks as well, with a text of its own.
        model.setLockEnabled(false);
        QTRY_VERIFY(!model.lockBusy());
        QVERIFY(model.lockEnabled());
        QCOMPARE(biometry->reasons.last(), QStringLiteral("Confirm to unlock the app"));
    }

    /** The about card's licences: the application's own, with the full licence text embedded, then
     *  each library's with its notice. */
    void licenceTexts() {
        ProductInfo info;
        const QVariantMap own = info.ownLicence();
        QCOMPARE(own.value(QStringLiteral("key")).toString(), QStringLiteral("quorvel"));
        QCOMPARE(own.value(QStringLiteral("licence")).toString(), QStringLiteral("GPL-3.0-or-later"));
        const QString text = own.value(QStringLiteral("text")).toString();
        // Looks for the application's own notice, the title of the licence and its closing line,
        // so a text cut short at either end does not pass.
        QVERIFY(text.contains(QStringLiteral("version 3 of the License, or (at your option) any later version")));
        QVERIFY(text.contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
        QVERIFY(text.contains(QStringLiteral("END OF TERMS AND CONDITIONS")));

        const QVariantList libraries = info.licences();
        QVERIFY(!libraries.isEmpty());
        for (const QVariant &entry : libraries) {
            const QVariantMap library = entry.toMap();
            // Trimmed, so a text of spaces or line breaks counts as missing. The message names the
            // library's key, since the loop would not tell which entry failed.
            QVERIFY2(!library.value(QStringLiteral("text")).toString().trimmed().isEmpty(),
                     qPrintable(library.value(QStringLiteral("key")).toString()));
        }
    }
};

// The test class is declared in a source file, so the code moc generates for it has to be included
// after the class; without it the meta-object that QTest finds the tests through is undefined.
QTEST_MAIN(TestProfileModels)
#include "test_profile_models.moc"
