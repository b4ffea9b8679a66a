// The rules of the create form and the preset editors, without QML.
#include "core/core_fakes.h"
#include "state/app_controller.h"
#include "state/providers.h"
#include "state/secure_settings_store.h"
#include "ui/create/create_form_model.h"
#include "ui/create/preset_editor_models.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// Checks the voucher form model and the two preset editor models in plain C++, by calling their
// setters and comparing the errors, requests and lists they give back. A Fixture ties together an
// in-memory settings store, a recording tray and a controller whose state a test publishes. State
// flows from the controller into an attached model, while saved presets flow out to the store and,
// for voucher presets, on to the tray. Loading and saving are asynchronous, so results are awaited
// with QTRY macros. Table-driven tests pass their own types through QVariant, which is what these
// metatype declarations allow.
Q_DECLARE_METATYPE(std::optional<ProxyInfo>)
Q_DECLARE_METATYPE(VoucherPreset)
Q_DECLARE_METATYPE(std::optional<VoucherPreset>)
Q_DECLARE_METATYPE(CreateVoucherRequest)

namespace {

/** A controller whose state a test publishes directly. */
class StateController : public AppController {
public:
    using AppController::AppController;
    using AppController::publish;
};

/** Settings in memory whose preset writes can be refused like a locked keystore refuses them. */
class Settings : public InMemorySettingsStore {
public:
    // Read at the start of both preset setters, before the base store is touched, so a refused
    // write leaves the stored list unchanged. Saving the last custom minutes ignores it.
    bool refuse = false;
    // Counts attempts, refused ones included, so a test can tell a write that failed from one that
    // was not tried.
    int validityWrites = 0;
    // Stays empty until a write arrives, which lets a test prove that nothing was saved without
    // relying on a special number.
    std::optional<qint64> lastCustom;
    // The throw happens inside a coroutine, so the caller meets it when it awaits the task, not at
    // the call itself.
    QCoro::Task<> setValidityPresets(QList<int> minutes) override {
        // The count must come before the refusal check. Otherwise the refused save in
        // saveAsPreset() would leave it at 0 and the wait for 1 would time out.
        ++validityWrites;
        if (refuse)
            throw std::runtime_error("write refused");
        co_await InMemorySettingsStore::setValidityPresets(minutes);
    }
    QCoro::Task<> setVoucherPresets(QList<VoucherPreset> presets) override {
        if (refuse)
            throw std::runtime_error("write refused");
        co_await InMemorySettingsStore::setVoucherPresets(presets);
    }
    QCoro::Task<> setLastCustomMinutes(qint64 minutes) override {
        // Recorded here as well as passed on, because the test needs to see whether a write came
        // and not just what the store would answer.
        lastCustom = minutes;
        co_await InMemorySettingsStore::setLastCustomMinutes(minutes);
    }
};

/** Records what the editors hand the tray. */
class TrayRecorder : public NoopMenuBarService {
public:
    // One entry for each hand-over, in order, so comparing the whole list checks both how often
    // the tray was told and what it received.
    QList<QList<VoucherPreset>> published;
    void setQuickCreatePresets(const QList<VoucherPreset> &presets) override { published << presets; }
};

// The member order matters: members are initialised from top to bottom, and the container's
// overrides need the settings and the tray, while the controller needs the container.
struct Fixture {
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<TrayRecorder> tray = std::make_shared<TrayRecorder>();
    // Replaces two providers, so models given this container work on the same settings and tray
    // objects that the test inspects through the fixture.
    ProviderContainer container{{ProviderContainer::overrideWith<SettingsStore>(settingsStoreProvider, settings),
                                 ProviderContainer::overrideWith<MenuBarService>(menuBarServiceProvider, tray)}};
    std::shared_ptr<StateController> controller = std::make_shared<StateController>(container);

    // Each test starts with a built controller, and connected() then edits the state it finds
    // there.
    Fixture() { controller->build(); }

    /** Connected state with one site (or as many as asked) and the first one selected. */
    void connected(int sites = 1, std::optional<ProxyInfo> proxy = std::nullopt) {
        // Works on a copy of the current state, so fields not set below survive a second call. A
        // running creation published earlier, for example, is still running afterwards.
        AppState s = controller->state();
        s.screen = AppScreen::home;
        // Without this a second call would append: connected(1) followed by connected(2) would
        // give three sites with "s0" twice.
        s.sites.clear();
        for (int i = 0; i < sites; ++i) {
            Site site;
            site.id = QStringLiteral("s%1").arg(i);
            site.name = QStringLiteral("Site %1").arg(i);
            s.sites << site;
        }
        // Needs at least one site, since first() on an empty list is invalid. Call connected()
        // with 1 or more.
        s.selectedSite = s.sites.first();
        // Assigned even when empty, so calling connected() without a proxy also removes one set by
        // an earlier call.
        s.proxyInfo = proxy;
        controller->publish(s);
    }
    // The model gets a plain pointer to the controller. Tests declare the fixture before the
    // model, so the model is destroyed first and the pointer stays valid throughout its life.
    template <class Model> void attach(Model &model) {
        model.useContainer(container);
        model.attach(controller.get());
    }
};

// An empty maximum stands for a proxy that sets none, which is a different case from a maximum of
// 0. The scopes default to the one needed for creating.
ProxyInfo proxyWith(std::optional<qint64> max, QStringList scopes = {QStringLiteral("vouchers:create")}) {
    ProxyInfo p;
    p.token = QStringLiteral("desk");
    p.sites = {QStringLiteral("*")};
    p.scopes = scopes;
    p.maxVouchersPerRequest = max;
    return p;
}

// The braces fill the fields by position, so the order label, minutes, guests, count must match
// the declaration of VoucherPreset.
VoucherPreset preset(const QString &label, qint64 minutes, int guests = 1, int count = 1) {
    return VoucherPreset{label, minutes, guests, count};
}

} // namespace

class TestCreateRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function. Test mode moves the standard paths to separate
    // locations, so a run leaves the user's real files alone.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    // ---- The form ----

    void limitErrors_data() {
        // Each row gives a language, one of the three limit fields, the typed text, and the
        // expected error and validity. An empty error text means the input is accepted.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("valid");
        QTest::newRow("data 0") << "en" << "data" << "0" << "Must be between 1 and 1048576 MB." << false;
        // The upper bound is inclusive: 1048576 MB is 1024 × 1024 and still accepted, while the
        // row above shows that 0 falls below the lower bound of 1.
        QTest::newRow("data max") << "en" << "data" << "1048576" << "" << true;
        // The rates start at 2, not at 1 like the data limit, so the two kinds of field cannot
        // share one range.
        QTest::newRow("download 1") << "en" << "rx" << "1" << "Must be between 2 and 100000 kbit/s." << false;
        QTest::newRow("upload 100001") << "en" << "tx" << "100001" << "Must be between 2 and 100000 kbit/s." << false;
        QTest::newRow("letters") << "en" << "data" << "12a" << "Numbers only." << false;
        // Twenty digits exceed the largest 64-bit integer, 9223372036854775807. The text cannot be
        // converted, so it gets the error for non-numbers and not the one for the range.
        QTest::newRow("huge") << "en" << "rx" << "99999999999999999999" << "Numbers only." << false;
        // A limit is optional, so an empty field is valid and means no limit. The next row holds
        // spaces alone to the same rule.
        QTest::newRow("empty") << "en" << "tx" << "" << "" << true;
        QTest::newRow("blank") << "en" << "data" << "   " << "" << true;
        QTest::newRow("spaces around") << "en" << "rx" << " 2048 " << "" << true;
        QTest::newRow("German range") << "de" << "data" << "0" << "Muss zwischen 1 und 1048576 MB liegen." << false;
        QTest::newRow("German letters") << "de" << "tx" << "x" << "Nur Zahlen." << false;
    }
    void limitErrors() {
        QFETCH(QString, language);
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QString, error);
        QFETCH(bool, valid);
        Fixture f;
        f.connected();
        CreateFormModel form;
        form.setLanguage(language);
        f.attach(form);
        // An untouched form is valid. This makes the single input set below the sole cause of an
        // invalid form later on.
        QVERIFY(form.valid());
        if (field == QLatin1String("data"))
            form.setDataText(input);
        else if (field == QLatin1String("rx"))
            form.setRxText(input);
        else
            form.setTxText(input);
        // A field name other than "data" or "rx" counts as the upload field, here and in the
        // setters above, so a typing error in a row would test upload unnoticed.
        const QString shown = field == QLatin1String("data") ? form.dataError()
                              : field == QLatin1String("rx") ? form.rxError()
                                                             : form.txError();
        QCOMPARE(shown, error);
        QCOMPARE(form.valid(), valid);
        // Equal to the validity here because a site is selected, nothing is being created and no
        // proxy restricts the scopes. enabledButtons() covers the cases where the two differ.
        QCOMPARE(form.canCreate(), valid);
    }

    void validityGuestsAndCount_data() {
        QTest::addColumn<QString>("minutes"); // empty: a chip (60) instead of custom mode
        QTest::addColumn<QString>("guests");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("hint");
        QTest::newRow("chip") << "" << "1" << 1 << true << "";
        // The longest validity is 1,000,000 minutes, inclusive. The next row is one minute over
        // and is invalid, yet keeps its hint, so the hint depends on a readable number and not on
        // the limit.
        QTest::newRow("1,000,000 minutes") << "1000000" << "1" << 1 << true << "1000000 min";
        QTest::newRow("1,000,001 minutes") << "1000001" << "1" << 1 << false << "1000001 min";
        // Surrounding spaces are ignored, and 1440 minutes make exactly one day, so the hint
        // switches to that unit.
        QTest::newRow("1 day") << " 1440 " << "1" << 1 << true << "1 day";
        QTest::newRow("0 minutes") << "0" << "1" << 1 << false << "";
        QTest::newRow("not a number") << "abc" << "1" << 1 << false << "";
        // A single space and not an empty string, because an empty string in this column would
        // pick the chip and skip custom mode.
        QTest::newRow("empty custom") << " " << "1" << 1 << false << "";
        // Guests must be given and be at least 1. Unlike in the preset editor, an empty field is
        // not replaced by 1 here.
        QTest::newRow("guests 0") << "" << "0" << 1 << false << "";
        QTest::newRow("guests empty") << "" << "" << 1 << false << "";
        QTest::newRow("guests many") << "" << "250" << 1 << true << "";
        QTest::newRow("count 0") << "" << "1" << 0 << false << "";
    }
    void validityGuestsAndCount() {
        QFETCH(QString, minutes);
        QFETCH(QString, guests);
        QFETCH(int, count);
        QFETCH(bool, valid);
        QFETCH(QString, hint);
        Fixture f;
        f.connected();
        CreateFormModel form;
        f.attach(form);
        // With empty minutes the form keeps its chip, and custom mode stays off. The hint is then
        // left out of the comparison at the end.
        if (!minutes.isEmpty()) {
            form.setCustomMode(true);
            form.setMinutesText(minutes);
        }
        form.setGuestsText(guests);
        form.setCount(count);
        QCOMPARE(form.valid(), valid);
        QCOMPARE(form.canCreate(), valid);
        // An invalid form has no request at all, so callers must test the optional before using
        // it.
        QCOMPARE(form.request().has_value(), valid);
        if (!minutes.isEmpty())
            QCOMPARE(form.customDurationHint(), hint);
    }

    void sliderRange_data() {
        QTest::addColumn<std::optional<ProxyInfo>>("proxy");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("shown");
        QTest::newRow("no proxy") << std::optional<ProxyInfo>() << 12 << 20 << 12;
        // A proxy that sets no maximum gets the same range as no proxy: up to 20.
        QTest::newRow("proxy without maximum") << std::optional(proxyWith(std::nullopt)) << 12 << 20 << 12;
        // The chosen 12 is held down to the proxy's maximum of 5, for the slider and for the
        // request alike.
        QTest::newRow("proxy maximum 5") << std::optional(proxyWith(5)) << 12 << 5 << 5;
        // A maximum of 0 or below still leaves a slider range of 1 to 1, so the count cannot drop
        // under one voucher.
        QTest::newRow("proxy maximum 0") << std::optional(proxyWith(0)) << 3 << 1 << 1;
        QTest::newRow("proxy maximum -4") << std::optional(proxyWith(-4)) << 1 << 1 << 1;
    }
    void sliderRange() {
        QFETCH(std::optional<ProxyInfo>, proxy);
        QFETCH(int, count);
        QFETCH(int, max);
        QFETCH(int, shown);
        Fixture f;
        f.connected(1, proxy);
        CreateFormModel form;
        f.attach(form);
        form.setCount(count);
        // The count was set above the limit on purpose in some rows: setCount(12) with a maximum
        // of 5 has to read back as 5.
        QCOMPARE(form.maxCount(), max);
        QCOMPARE(form.sliderValue(), shown);
        // What is sent is what the slider shows: never more than the proxy allows.
        QCOMPARE(form.request()->count, shown);
    }

    void requestFromTheForm_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("limits"); // data, rx, tx
        QTest::addColumn<CreateVoucherRequest>("expected");
        // The base for the other expectations. It matches the fixed inputs set in the test: 1440
        // minutes, 2 guests and 3 vouchers.
        CreateVoucherRequest plain;
        plain.name = QStringLiteral("Voucher");
        plain.count = 3;
        plain.timeLimitMinutes = 1440;
        plain.authorizedGuestLimit = 2;
        // A missing or blank name becomes "Voucher", so a request does not go out without a name.
        QTest::newRow("empty name, no limits") << "" << QStringList{"", "", ""} << plain;
        QTest::newRow("blank name") << "   " << QStringList{"", "", ""} << plain;
        CreateVoucherRequest named = plain;
        named.name = QStringLiteral("Room 12");
        named.dataUsageLimitMBytes = 512;
        named.rxRateLimitKbps = 2048;
        named.txRateLimitKbps = 1024;
        // Spaces around the name and the numbers are dropped: "  Room 12 " becomes "Room 12" and "
        // 2048" becomes 2048.
        QTest::newRow("name and limits") << "  Room 12 " << QStringList{"512", " 2048", "1024 "} << named;
        CreateVoucherRequest some = plain;
        some.rxRateLimitKbps = 2;
        // Limits are independent: setting the download rate leaves the other two absent.
        QTest::newRow("one limit") << "" << QStringList{"", "2", ""} << some;
    }
    void requestFromTheForm() {
        QFETCH(QString, name);
        QFETCH(QStringList, limits);
        QFETCH(CreateVoucherRequest, expected);
        Fixture f;
        f.connected();
        CreateFormModel form;
        f.attach(form);
        form.selectValidity(1440);
        form.setNameText(name);
        form.setGuestsText(QStringLiteral("2"));
        form.setCount(3);
        form.setDataText(limits.at(0));
        form.setRxText(limits.at(1));
        form.setTxText(limits.at(2));
        QCOMPARE(form.request(), std::optional(expected));
        // An unset limit has to be missing from the JSON altogether, not present as zero or null.
        QCOMPARE(form.request()->toJson().contains("dataUsageLimitMBytes"), expected.dataUsageLimitMBytes.has_value());
    }

    /** Which buttons may start a creation: site, running creation, and the proxy's create scope. */
    void enabledButtons() {
        Fixture f;
        CreateFormModel form;
        // Attached before a site exists, so the checks below also show that the model follows
        // states published later.
        f.attach(form);
        QVERIFY(form.valid());
        QVERIFY(!form.canQuickCreate() && !form.canCreate()); // no site selected

        f.connected(1, proxyWith(10, {QStringLiteral("vouchers:read")}));
        QVERIFY(!form.hasCreateScope());
        // Quick create does not depend on the create scope, while the form's own button does. The
        // two flags must stay separate.
        QVERIFY(form.canQuickCreate());
        QVERIFY(!form.canCreate());

        // This call also drops the proxy, and without a proxy the create scope counts as given.
        f.connected(2);
        QVERIFY(form.hasCreateScope() && form.canCreate() && form.showSiteSelect());
        QCOMPARE(form.siteNames(), QStringList({"Site 0", "Site 1"}));
        QCOMPARE(form.selectedSiteIndex(), 0);
        form.selectSite(1);
        // The choice is read from the controller and not from the model, which shows that
        // selecting a site changes the shared state.
        QCOMPARE(f.controller->state().selectedSite->id, QStringLiteral("s1"));

        AppState s = f.controller->state();
        s.creating = true;
        f.controller->publish(s);
        QVERIFY(!form.canQuickCreate() && !form.canCreate());
        // The creation is still marked as running after this call, so nothing but the site
        // selection is checked for the single site.
        f.connected(1);
        QVERIFY(!form.showSiteSelect());
    }

    /** Settings are read in order; a selected validity missing from the stored list gives way to the first. */
    void loadsStoredChoices() {
        Fixture f;
        QCoro::waitFor(f.settings->setLastCustomMinutes(90));
        // Names the base class to bypass the override above, so preparing the store does not raise
        // the write count.
        QCoro::waitFor(f.settings->InMemorySettingsStore::setValidityPresets({15, 45}));
        f.connected();
        CreateFormModel form;
        form.setLanguage(QStringLiteral("de"));
        f.attach(form);
        QVERIFY(form.presets().isEmpty()); // nothing until loaded
        form.loadSettings();
        // Loading finishes later through the event loop, which this wait keeps running. The
        // choices may be compared from here on.
        QTRY_VERIFY(form.loaded());
        QCOMPARE(form.minutesText(), QStringLiteral("90"));
        QCOMPARE(form.validityChoices(), QList<int>({15, 45}));
        QCOMPARE(form.selectedValidity(), 15);
        // No stored presets: the defaults in the active language.
        QCOMPARE(form.presets().value(0).toMap().value("label").toString(), QStringLiteral("1-Stunden-Gast"));
        // The chip texts follow the language too: 15 minutes is written in the German short form.
        QCOMPARE(form.validityOptions().value(0).toMap().value("label").toString(), QStringLiteral("15 Min."));
    }

    // Goes through three cases with one form: a duplicate, a refused write and a successful one.
    // The order matters, as the last case retries the value typed for the refused one.
    void saveAsPreset() {
        Fixture f;
        f.connected();
        CreateFormModel form;
        f.attach(form);
        form.loadSettings();
        QTRY_VERIFY(form.loaded());

        // A value that is already a choice: nothing is written.
        form.setCustomMode(true);
        form.setMinutesText(QStringLiteral("60"));
        QVERIFY(!form.canSaveAsPreset());
        form.saveAsPreset();
        QCOMPARE(f.settings->validityWrites, 0);

        // A refused write leaves the choices as they were.
        form.setMinutesText(QStringLiteral("90"));
        QVERIFY(form.canSaveAsPreset());
        f.settings->refuse = true;
        form.saveAsPreset();
        // Waits for the attempt itself, since the lists alone cannot show whether a save was
        // tried.
        QTRY_COMPARE(f.settings->validityWrites, 1);
        // Leaves time for the failure to be handled. A list that must not change gives no event to
        // wait for, so a short pause stands in for one.
        QTest::qWait(20);
        QCOMPARE(form.validityChoices(), QList<int>({30, 60, 1440}));
        // Custom mode stays on after a failure, so the typed 90 is still there for another try.
        QVERIFY(form.customMode());

        // A new value is stored in its sorted place, selected, and custom mode ends.
        f.settings->refuse = false;
        form.saveAsPreset();
        QTRY_COMPARE(form.validityChoices(), QList<int>({30, 60, 90, 1440}));
        QVERIFY(!form.customMode());
        QCOMPARE(form.selectedValidity(), 90);
        // Asks the store directly, because a model could show the new value without having saved
        // it.
        QCOMPARE(QCoro::waitFor(f.settings->getValidityPresets()), QList<int>({30, 60, 90, 1440}));
    }

    /** Submitting in custom mode remembers the minutes; a chip does not. */
    void submitRemembersCustomMinutes() {
        Fixture f;
        f.connected();
        CreateFormModel form;
        f.attach(form);
        form.submit();
        // The minutes would be saved asynchronously, so an unwanted write needs a moment to appear
        // before its absence means something.
        QTest::qWait(10);
        QCOMPARE(f.settings->lastCustom, std::nullopt);
        form.setCustomMode(true);
        form.setMinutesText(QStringLiteral("45"));
        form.submit();
        QTRY_COMPARE(f.settings->lastCustom, std::optional<qint64>(45));
    }

    void resultTexts() {
        Fixture f;
        f.connected();
        CreateFormModel form;
        f.attach(form);
        QVERIFY(!form.hasResult());
        Voucher a;
        a.id = QStringLiteral("a");
        a.code = QStringLiteral("1234567890");
        a.name = QStringLiteral("Lobby");
        a.timeLimitMinutes = 1440;
        // A copy with its own id and code, so both vouchers share the name and the validity.
        Voucher b = a;
        b.id = QStringLiteral("b");
        b.code = QStringLiteral("0987654321");
        AppState s = f.controller->state();
        s.created = {a};
        f.controller->publish(s);
        QCOMPARE(form.resultTitle(), QStringLiteral("Voucher created"));
        // The ten digits are shown in two groups of five, while the raw code below stays free of
        // the hyphen.
        QCOMPARE(form.primaryCode(), QStringLiteral("12345-67890"));
        QCOMPARE(form.primaryRawCode(), QStringLiteral("1234567890"));
        QCOMPARE(form.primaryName(), QStringLiteral("Lobby"));
        QCOMPARE(form.primaryValidity(), QStringLiteral("Valid for 1 day"));
        QVERIFY(form.moreCodes().isEmpty());
        // The same voucher appears twice on purpose: entries are counted and listed as they come,
        // with no merging of duplicates.
        s.created = {a, b, b};
        f.controller->publish(s);
        // The language changes after the result was published, so the texts must be built anew
        // from the vouchers and not kept from the first reading.
        form.setLanguage(QStringLiteral("de"));
        QCOMPARE(form.resultTitle(), QStringLiteral("3 Gutscheine erstellt"));
        QCOMPARE(form.primaryValidity(), QStringLiteral("Gültig für 1 Tag"));
        // The first voucher is the primary one and is left out here, whereas createdVouchers()
        // returns all three.
        QCOMPARE(form.moreCodes(), QStringList({"09876-54321", "09876-54321"}));
        QCOMPARE(form.createdVouchers().size(), 3);
        QCOMPARE(form.createdVouchers().at(1).value<Voucher>().id, QStringLiteral("b"));
        form.createAnother();
        QVERIFY(!form.hasResult());
    }

    // ---- The voucher preset editor ----

    void voucherPresetAdd_data() {
        // Units in these rows are 0 for minutes, 1 for hours and 2 for days. An empty optional in
        // the last column marks input that must be refused.
        QTest::addColumn<QList<VoucherPreset>>("before"); // empty: nothing stored (the defaults)
        QTest::addColumn<QStringList>("inputs");          // label, amount, guests, count
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("error");
        QTest::addColumn<std::optional<VoucherPreset>>("added");
        const QList<VoucherPreset> none;
        // Two days are stored as 2 × 1440 = 2880 minutes. The unit is not part of the preset.
        QTest::newRow("weekend pass")
            << none << QStringList{"Weekend pass", "2", "1", "1"} << 2 << ""
            << std::optional(preset("Weekend pass", 2880));
        QTest::newRow("hours, guests and count")
            << none << QStringList{"  Team  ", " 3 ", "4", "10"} << 1 << "" << std::optional(preset("Team", 180, 4, 10));
        // Guests and count fall back to 1 when the text is empty or not a number. A readable
        // number below 1, as in the later rows, is an error instead.
        QTest::newRow("guests abc count as 1")
            << none << QStringList{"Lobby", "30", "abc", ""} << 0 << "" << std::optional(preset("Lobby", 30));
        // The largest whole number of days that fits: 694 × 1440 = 999360, under the limit of
        // 1,000,000 minutes. The next row's 700 days give 1008000 and are refused.
        QTest::newRow("694 days") << none << QStringList{"Long", "694", "1", "1"} << 2 << ""
                                  << std::optional(preset("Long", 999360));
        QTest::newRow("700 days") << none << QStringList{"Long", "700", "1", "1"} << 2
                                  << "Longer than a voucher can be valid." << std::optional<VoucherPreset>();
        // This is the largest 64-bit integer. Multiplying it by 1440 would overflow, so the limit
        // must be checked in a way that does not rely on that product.
        QTest::newRow("overflowing amount") << none << QStringList{"Long", "9223372036854775807", "1", "1"} << 2
                                            << "Longer than a voucher can be valid." << std::optional<VoucherPreset>();
        QTest::newRow("no name") << none << QStringList{"  ", "2", "1", "1"} << 2 << "Give the preset a name."
                                 << std::optional<VoucherPreset>();
        QTest::newRow("no amount") << none << QStringList{"X", "", "1", "1"} << 2
                                   << "Enter a validity greater than zero." << std::optional<VoucherPreset>();
        QTest::newRow("amount 0") << none << QStringList{"X", "0", "1", "1"} << 2
                                  << "Enter a validity greater than zero." << std::optional<VoucherPreset>();
        QTest::newRow("guests 0") << none << QStringList{"X", "2", "0", "1"} << 2
                                  << "Guests and count must be at least one." << std::optional<VoucherPreset>();
        QTest::newRow("count -1") << none << QStringList{"X", "2", "1", "-1"} << 2
                                  << "Guests and count must be at least one." << std::optional<VoucherPreset>();
        // Names are compared without regard to case, here against the default "Day pass". The
        // message repeats the name as it was typed.
        QTest::newRow("same name in capitals")
            << none << QStringList{"DAY PASS", "1", "1", "1"} << 2 << "There is already a preset called “DAY PASS”."
            << std::optional<VoucherPreset>();
        QList<VoucherPreset> six;
        // Six presets fill the list to its limit, so the otherwise valid "P7" is refused because
        // of the number alone.
        for (int i = 1; i <= 6; ++i)
            six << preset(QStringLiteral("P%1").arg(i), 60 * i);
        QTest::newRow("seventh") << six << QStringList{"P7", "1", "1", "1"} << 2
                                 << "Remove one first — 6 is the limit." << std::optional<VoucherPreset>();
    }
    void voucherPresetAdd() {
        QFETCH(QList<VoucherPreset>, before);
        QFETCH(QStringList, inputs);
        QFETCH(int, unit);
        QFETCH(QString, error);
        QFETCH(std::optional<VoucherPreset>, added);
        Fixture f;
        // Writes to the store directly, so the tray is not told. The later check of the tray thus
        // sees the editor's own hand-overs alone.
        if (!before.isEmpty())
            QCoro::waitFor(f.settings->setVoucherPresets(before));
        VoucherPresetsEditorModel editor;
        f.attach(editor);
        QTRY_VERIFY(editor.loaded());
        // The list before adding. Both outcomes are measured against it: unchanged after a
        // refusal, one longer after a success.
        const QList<VoucherPreset> shown = editor.presets();
        QCOMPARE(shown, before.isEmpty() ? defaultVoucherPresets(QStringLiteral("en")) : before);
        QCOMPARE(editor.unit(), 2); // days at first
        editor.setLabelText(inputs.at(0));
        editor.setAmountText(inputs.at(1));
        editor.setGuestsText(inputs.at(2));
        editor.setCountText(inputs.at(3));
        editor.setUnit(unit);
        editor.add();
        // The error is set by the time add() returns, whereas the list changes later, which is why
        // the list is awaited.
        QCOMPARE(editor.error(), error);
        if (!added) {
            QTest::qWait(10);
            QCOMPARE(editor.presets(), shown);
            // Refused input must not reach the tray either, or its menu would differ from the
            // stored list.
            QVERIFY(f.tray->published.isEmpty());
            // Typing clears the error.
            editor.setLabelText(inputs.at(0) + QLatin1Char('x'));
            QVERIFY(editor.error().isEmpty());
            return;
        }
        // New voucher presets go to the end of the list. Validity presets, by contrast, are sorted
        // in.
        const QList<VoucherPreset> expected = shown + QList<VoucherPreset>{*added};
        QTRY_COMPARE(editor.presets(), expected);
        QCOMPARE(QCoro::waitFor(f.settings->getVoucherPresets()), std::optional(expected));
        // Exactly one hand-over, holding the complete list and not just the new preset.
        QCOMPARE(f.tray->published, QList<QList<VoucherPreset>>{expected});
        // The inputs start afresh; the unit stays as chosen.
        QCOMPARE(editor.labelText(), QString());
        QCOMPARE(editor.amountText(), QString());
        QCOMPARE(editor.guestsText(), QStringLiteral("1"));
        QCOMPARE(editor.countText(), QStringLiteral("1"));
        QCOMPARE(editor.unit(), unit);
    }

    void voucherPresetRemoveAndReset() {
        Fixture f;
        VoucherPresetsEditorModel editor;
        f.attach(editor);
        QTRY_VERIFY(editor.loaded());
        QVERIFY(editor.isDefault());
        // Takes a position, not a name. With four defaults this removes the second, so "Week pass"
        // moves up to position 1.
        editor.remove(1);
        QTRY_COMPARE(editor.presets().size(), 3);
        QCOMPARE(editor.presets().at(1).label, QStringLiteral("Week pass"));
        QVERIFY(!editor.isDefault());
        editor.reset();
        QTRY_VERIFY(editor.isDefault());
        // A reset writes the default list to the store, so reading it gives a value and not an
        // empty optional.
        QCOMPARE(QCoro::waitFor(f.settings->getVoucherPresets()), std::optional(defaultVoucherPresets("en")));
        for (int i = 0; i < 3; ++i) {
            editor.remove(0);
            // Each removal must have arrived before the next starts. The expected sizes run 3, 2,
            // 1 for i = 0, 1, 2.
            QTRY_COMPARE(editor.presets().size(), 3 - i);
        }
        // The last one stays.
        QVERIFY(!editor.canRemove());
        editor.remove(0);
        QTest::qWait(20);
        QCOMPARE(editor.presets().size(), 1);
        // A refused write leaves the list as shown.
        f.settings->refuse = true;
        // The list holds one preset here, so a reset that took effect despite the refusal would
        // show up as four.
        editor.reset();
        QTest::qWait(20);
        QCOMPARE(editor.presets().size(), 1);
    }

    // ---- The validity preset editor ----

    void validityPresetAdd_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QList<int>>("after");
        const QList<int> defaults{30, 60, 1440};
        QTest::newRow("90 minutes sorted in") << defaults << "90" << 0 << "" << QList<int>{30, 60, 90, 1440};
        // Three days become 3 × 1440 = 4320 minutes, which sorts to the end.
        QTest::newRow("3 days") << defaults << " 3 " << 2 << "" << QList<int>{30, 60, 1440, 4320};
        // Duplicates are found by minutes, so one day collides with the stored 1440.
        QTest::newRow("1 day is there") << defaults << "1" << 2 << "1 day is already there." << defaults;
        // The message names the value in the largest unit that fits evenly, not in the unit that
        // was typed.
        QTest::newRow("120 minutes as 2 hours")
            << QList<int>{30, 120} << "120" << 0 << "2 hours is already there." << QList<int>{30, 120};
        QTest::newRow("zero") << defaults << "0" << 1 << "Enter a number greater than zero." << defaults;
        QTest::newRow("letters") << defaults << "ten" << 1 << "Enter a number greater than zero." << defaults;
        QTest::newRow("700 days") << defaults << "700" << 2 << "Longer than a voucher can be valid." << defaults;
        const QList<int> eight{1, 2, 3, 4, 5, 6, 7, 8};
        // The limit is eight here, against six for voucher presets.
        QTest::newRow("ninth") << eight << "9" << 0 << "Remove one first — 8 is the limit." << eight;
    }
    void validityPresetAdd() {
        QFETCH(QList<int>, before);
        QFETCH(QString, amount);
        QFETCH(int, unit);
        QFETCH(QString, error);
        QFETCH(QList<int>, after);
        Fixture f;
        // Has to happen before the editor is attached, since attaching is what starts its loading.
        QCoro::waitFor(f.settings->setValidityPresets(before));
        ValidityPresetsEditorModel editor;
        f.attach(editor);
        QTRY_VERIFY(editor.loaded());
        editor.setAmountText(amount);
        editor.setUnit(unit);
        editor.add();
        QCOMPARE(editor.error(), error);
        QTRY_COMPARE(editor.values(), after);
        QCOMPARE(QCoro::waitFor(f.settings->getValidityPresets()), after);
        // The input is cleared after a success and kept after an error, so the user can correct
        // it.
        QCOMPARE(editor.amountText().isEmpty(), error.isEmpty());
    }

    void validityPresetRemoveAndReset() {
        Fixture f;
        ValidityPresetsEditorModel editor;
        f.attach(editor);
        QTRY_VERIFY(editor.loaded());
        QVERIFY(editor.isDefault());
        // Takes the minutes themselves, unlike the voucher preset editor, which takes a position.
        editor.remove(60);
        QTRY_COMPARE(editor.values(), QList<int>({30, 1440}));
        QVERIFY(!editor.isDefault());
        editor.reset();
        QTRY_VERIFY(editor.isDefault());
        editor.remove(30);
        QTRY_COMPARE(editor.values().size(), 2);
        // After the reset and the removal of 30 the list is {60, 1440}, so this leaves a single
        // value.
        editor.remove(60);
        QTRY_COMPARE(editor.values(), QList<int>({1440}));
        QVERIFY(!editor.canRemove());
        // The last value cannot be removed, even by a direct call that skips canRemove().
        editor.remove(1440);
        QTest::qWait(20);
        QCOMPARE(editor.values(), QList<int>({1440}));
    }
};

// Supplies main(). The include below it brings in the generated meta-object code, which a Q_OBJECT
// class declared in a .cpp file needs.
QTEST_MAIN(TestCreateRules)
#include "test_create_rules.moc"
