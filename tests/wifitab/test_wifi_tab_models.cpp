// The WiFi tab's rules without QML: rows, list states, the hidden list, pasting and the join sheet.
#include "core/core_fakes.h"
#include "output/share.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/wifi_password_store.h"
#include "ui/wifi/hidden_wifi_list_model.h"
#include "ui/wifi/wifi_join_model.h"
#include "ui/wifi/wifi_network_list_model.h"
#include "ui/wifi/wifi_password_field_model.h"

#include "output/recording_share_sheet.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

namespace {

/** A controller whose state a test publishes directly. */
class PublishingController : public AppController {
  public:
    using AppController::AppController;
    using AppController::publish;
};

// The id follows from the name and the manual flag alone, so two calls with the same name describe
// the same network: net("M", "m", false, true) gets "manual:M", net("A", "1") gets "id-A". Tests
// that publish a changed list rely on this to tell a changed row from a new one.
WifiNetwork net(const QString &name, std::optional<QString> password, bool guest = false, bool manual = false) {
    WifiNetwork n;
    n.id = manual ? QStringLiteral("manual:") + name : QStringLiteral("id-") + name;
    n.name = name;
    n.password = std::move(password);
    n.guest = guest;
    n.manual = manual;
    return n;
}

// An app controller that runs on substitute stores, whose state the tests set by hand. The
// container is passed to the controller by reference, so it is declared first: members are
// destroyed in reverse order and the controller goes before the container.
struct Fixture {
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(
        std::vector<ProviderContainer::Override>{
            ProviderContainer::overrideWith<ProfileStore>(profileStoreProvider,
                                                          std::make_shared<ScriptedProfileStore>()),
            ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider,
                                                           std::make_shared<ScriptedSettingsStore>()),
            ProviderContainer::overrideWith<WifiPasswordStore>(wifiPasswordStoreProvider,
                                                               std::make_shared<InMemoryWifiPasswordStore>())});
    std::unique_ptr<PublishingController> app = std::make_unique<PublishingController>(*container);

    // Changes a copy of the current state and publishes the whole copy. Fields that the callback
    // leaves alone keep their values from earlier calls, so a loading flag stays set until a later
    // call clears it.
    void publish(const std::function<void(AppState &)> &change) {
        AppState next = app->state();
        change(next);
        app->publish(next);
    }
    // Replaces the networks and the hidden names together. Leaving out the second argument
    // therefore unhides everything instead of keeping the previous set.
    void networks(QList<WifiNetwork> list, QSet<QString> hidden = {}) {
        publish([&](AppState &s) {
            s.wifiNetworks = list;
            s.hiddenWifiSsids = hidden;
        });
    }
};

// Reads the names through data(), as a view would, so the result has the row order and lacks
// hidden networks.
QStringList names(const WifiNetworkListModel &model) {
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.data(model.index(i), WifiNetworkListModel::NameRole).toString();
    return out;
}

} // namespace

// Each test builds its own models, but the clipboard reader, the default share sheet and the
// system clipboard are shared by the whole process. A test that installs a reader or a sheet puts
// nullptr back before it ends, or the next test would inherit it.
class TestWifiTabModels : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The mask shows as many bullets as the password has characters, but at least 6 and at most
    // 16: 3 gives 6, 7 stays 7, 40 gives 16. Very short and very long passwords thus don't show
    // their length. No password gives an empty mask, not the minimum of 6.
    void rowRules_data() {
        QTest::addColumn<WifiNetwork>("network");
        QTest::addColumn<QString>("masked");
        QTest::addColumn<bool>("showQr");
        QTest::addColumn<bool>("showRemove");
        const QString bullet(QChar(0x2022));
        QTest::newRow("3 characters: 6 bullets") << net("A", "abc") << bullet.repeated(6) << true << false;
        QTest::newRow("10 characters: 10 bullets") << net("B", "0123456789") << bullet.repeated(10) << true << false;
        QTest::newRow("40 characters: 16 bullets") << net("C", QString(40, QLatin1Char('x'))) << bullet.repeated(16)
                                                   << true << false;
        QTest::newRow("no password: no QR, no mask") << net("D", std::nullopt) << QString() << false << false;
        QTest::newRow("manual network: remove button") << net("E", "secret!", false, true) << bullet.repeated(7)
                                                       << true << true;
        QTest::newRow("manual without a password") << net("F", std::nullopt, false, true) << QString() << false
                                                   << true;
    }
    void rowRules() {
        QFETCH(WifiNetwork, network);
        Fixture f;
        f.networks({network});
        WifiNetworkListModel model;
        // Created before attach(), so the tester also checks the signals by which the first rows
        // arrive. In QtTest mode a broken model contract fails the running test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.attach(f.app.get());
        QCOMPARE(model.rowCount(), 1);
        const QModelIndex row = model.index(0);
        // QTEST compares with the named column of the current data row, so these three columns
        // need no QFETCH.
        QTEST(row.data(WifiNetworkListModel::MaskedPasswordRole).toString(), "masked");
        QTEST(row.data(WifiNetworkListModel::ShowQrRole).toBool(), "showQr");
        QTEST(row.data(WifiNetworkListModel::ShowRemoveRole).toBool(), "showRemove");
        QCOMPARE(row.data(WifiNetworkListModel::HasPasswordRole).toBool(), network.password.has_value());
        // A missing password reads as an empty string here; HasPasswordRole is what tells the two
        // apart.
        QCOMPARE(row.data(WifiNetworkListModel::PasswordRole).toString(), network.password.value_or(QString()));
        QCOMPARE(row.data(WifiNetworkListModel::NetworkIdRole).toString(), network.id);
    }

    /** Progress only for a first load; the list stays during a reload; the empty state; error and hidden. */
    void listStates() {
        Fixture f;
        WifiNetworkListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.attach(f.app.get());
        QVERIFY(model.showEmpty() && !model.showProgress());

        f.publish([](AppState &s) { s.loadingWifi = true; });
        QVERIFY(model.showProgress());
        QVERIFY(!model.showEmpty());

        f.publish([](AppState &s) {
            s.loadingWifi = false;
            s.wifiNetworks = {net("Cafe", "espresso"), net("Office", std::nullopt)};
        });
        QVERIFY(!model.showProgress() && !model.showEmpty());
        QCOMPARE(model.rowCount(), 2);

        // The same flag as in the first load, but now there are two rows: loading() reports it
        // while the progress display stays off.
        f.publish([](AppState &s) { s.loadingWifi = true; });
        QVERIFY(model.loading());
        QVERIFY(!model.showProgress());
        QCOMPARE(model.rowCount(), 2);

        AppError error;
        error.code = UnifiErrorCode::login;
        // The two networks are still in the state from the earlier publish. The list is empty only
        // because both names are hidden, which is why showEmpty() and hasHidden() hold together.
        f.publish([&](AppState &s) {
            s.loadingWifi = false;
            s.wifiError = error;
            s.hiddenWifiSsids = {QStringLiteral("Cafe"), QStringLiteral("Office")};
        });
        QVERIFY(model.showEmpty());
        QVERIFY(model.hasHidden());
        QVERIFY(model.hasError());
        QCOMPARE(model.errorMessage(), QStringLiteral("Controller login failed — check the username/password"));
        // No new state is published: the message is made from the error code in the model's
        // current language.
        model.setLanguage(QStringLiteral("de"));
        QCOMPARE(model.errorMessage(), QStringLiteral("Controller-Login fehlgeschlagen — prüfe Benutzername/Passwort"));
    }

    /** Reloads change rows in place, so a row keeps its revealed flag; hiding removes exactly one row. */
    void rowsFollowTheStateInPlace() {
        Fixture f;
        f.networks({net("A", "1"), net("B", "2"), net("C", std::nullopt)});
        WifiNetworkListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.attach(f.app.get());
        // The spies start after attach(), so the initial fill isn't counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Only C differs, from no password to "new", so exactly one dataChanged for row 2 is
        // expected.
        f.networks({net("A", "1"), net("B", "2"), net("C", "new")});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);

        f.networks({net("A", "1"), net("B", "2"), net("C", "new")}, {QStringLiteral("B")});
        QCOMPARE(names(model), (QStringList{"A", "C"}));
        QCOMPARE(removed.size(), 1);

        // B is no longer hidden and returns between A and C, while M joins at the end. The places
        // aren't adjacent, so this takes two insertions.
        f.networks({net("A", "1"), net("B", "2"), net("C", "new"), net("M", "m", false, true)});
        QCOMPARE(names(model), (QStringList{"A", "B", "C", "M"}));
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(resets.size(), 0);

        // The controller's order changed: a reset.
        f.networks({net("C", "new"), net("A", "1")});
        QCOMPARE(names(model), (QStringList{"C", "A"}));
    }

    /** Hidden networks sorted by UTF-16 code units; a restored one leaves, the rest stay. */
    void hiddenListSortedAndFollowsTheState() {
        Fixture f;
        f.networks({}, {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("\u00e9"),
                        QStringLiteral("B")});
        HiddenWifiListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.attach(f.app.get());
        // The hidden names come from a set without an order, so the model has to sort them. By
        // code unit, capitals precede small letters and é (233) follows b (98).
        QCOMPARE(model.ssids(), (QStringList{"B", "Z", "a", "b", "\u00e9"}));
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        f.networks({}, {QStringLiteral("b"), QStringLiteral("Z"), QStringLiteral("\u00e9"), QStringLiteral("B")});
        QCOMPARE(model.ssids(), (QStringList{"B", "Z", "b", "\u00e9"}));
        QCOMPARE(removed.size(), 1);
        f.networks({}, {});
        QCOMPARE(model.rowCount(), 0);
    }

    /** What a paste does with a text, with nothing, and when the clipboard cannot be read. */
    void paste_data() {
        QTest::addColumn<int>("clipboard"); // 0 text, 1 empty text, 2 no text, 3 unreadable
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("notice");
        // The trailing space must survive: a pasted password isn't trimmed.
        QTest::newRow("text") << 0 << "s3cret pass " << "Password pasted. You can review it before saving.";
        QTest::newRow("empty text") << 1 << "" << "The clipboard contains no text.";
        QTest::newRow("no text") << 2 << "" << "The clipboard contains no text.";
        QTest::newRow("unreadable") << 3 << ""
                                    << "Could not read the clipboard. Paste the password directly into the field.";
    }
    void paste() {
        QFETCH(int, clipboard);
        QFETCH(QString, pasted);
        // The captured number lives in the lambda object, not in the coroutine's frame. The reader
        // must therefore stay installed until the read is over, and the test removes it only once
        // pasting() is false.
        WifiPasswordFieldModel::setClipboardReader([clipboard]() -> QCoro::Task<std::optional<QString>> {
            // The delay keeps the first paste pending, so that pasting() can be seen as true and
            // the second call falls into that time.
            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
            switch (clipboard) {
            case 0:
                co_return QStringLiteral("s3cret pass ");
            case 1:
                co_return QString();
            case 2:
                co_return std::nullopt;
            default:
                // The task carries the exception to whoever awaits it, where it has to end as a
                // notice.
                throw std::runtime_error("no access");
            }
        });
        WifiPasswordFieldModel field;
        QSignalSpy texts(&field, &WifiPasswordFieldModel::pasted);
        field.paste();
        QVERIFY(field.pasting());
        field.paste(); // ignored while one runs
        QTRY_VERIFY(!field.pasting());
        // One signal despite two paste() calls shows that the second was dropped. Without a text
        // there is no signal, only the notice.
        QCOMPARE(texts.size(), pasted.isEmpty() ? 0 : 1);
        if (!pasted.isEmpty())
            QCOMPARE(texts.first().first().toString(), pasted);
        QTEST(field.notice(), "notice");
        field.edited();
        QVERIFY(field.notice().isEmpty());
        WifiPasswordFieldModel::setClipboardReader(nullptr);
    }

    /** A field that goes away during a paste gets nothing afterwards; the system clipboard is read. */
    void pasteOutlivedAndSystemClipboard() {
        WifiPasswordFieldModel::setClipboardReader([]() -> QCoro::Task<std::optional<QString>> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
            co_return QStringLiteral("late");
        });
        auto *field = new WifiPasswordFieldModel;
        field->paste();
        // The read is still suspended here, with 100 ms to run. The 200 ms wait keeps the event
        // loop going so that the coroutine resumes without its field; the test passes if that does
        // no harm.
        delete field;
        QTest::qWait(200); // the read ends after its field is gone
        WifiPasswordFieldModel::setClipboardReader(nullptr);

        QGuiApplication::clipboard()->setText(QStringLiteral("from the system"));
        WifiPasswordFieldModel system;
        QSignalSpy texts(&system, &WifiPasswordFieldModel::pasted);
        system.paste();
        QTRY_VERIFY(!system.pasting());
        // value(0) gives an empty default when no signal came, so the comparison fails instead of
        // indexing out of range.
        QCOMPARE(texts.value(0).value(0).toString(), QStringLiteral("from the system"));
    }

    /** The join sheet's payload, escaped, computed once; sharing and copying. */
    void joinSheet() {
        WifiJoinModel join;
        QSignalSpy changes(&join, &WifiJoinModel::networkChanged);
        join.setNetwork(WifiNetworkListModel::toMap(net("Bar;1", "a:b", true)));
        // Inside the payload the semicolon of the name and the colon of the password get a
        // backslash, since both characters also separate its fields. The guest flag leaves no
        // trace in it.
        QCOMPARE(join.qrData(), QStringLiteral("WIFI:T:WPA;S:Bar\\;1;P:a\\:b;;"));
        QVERIFY(join.hasPassword());
        QCOMPARE(changes.size(), 1);

        RecordingShareSheet sheet;
        // The sheet is a local object registered by pointer, so it must be unregistered before it
        // goes out of scope.
        setDefaultShareSheet(&sheet);
        join.setProperty("language", QStringLiteral("de"));
        join.shareText(QRectF(10, 20, 100, 40));
        QTRY_COMPARE(sheet.requests.size(), 1);
        // The shared text carries name and password as they are, without the escaping of the QR
        // payload.
        QCOMPARE(sheet.requests.first().text, QStringLiteral("WLAN-Netzwerk: Bar;1\nPasswort: a:b"));
        QCOMPARE(sheet.requests.first().origin, std::optional<QRect>(QRect(10, 20, 100, 40)));
        join.shareImage();
        QTRY_COMPARE(sheet.requests.size(), 2);
        QCOMPARE(sheet.requests.last().files.size(), 1);
        QCOMPARE(sheet.requests.last().files.first().mimeType, QStringLiteral("image/png"));
        setDefaultShareSheet(nullptr);

        join.copyPassword();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a:b"));

        // Without a password there is no payload at all, even though the name is known.
        join.setNetwork(WifiNetworkListModel::toMap(net("Lobby", std::nullopt)));
        QVERIFY(join.qrData().isEmpty());
        QVERIFY(!join.hasPassword());
    }
};

// The tests need a GUI application: the clipboard belongs to QGuiApplication, and the timers of
// the simulated reads need its event loop.
QTEST_MAIN(TestWifiTabModels)
#include "test_wifi_tab_models.moc"
