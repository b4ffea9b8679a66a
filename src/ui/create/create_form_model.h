#pragma once

#include "models/create_voucher_request.h"
#include "models/validity_presets.h"
#include "models/voucher.h"
#include "models/voucher_preset.h"
#include "ui/common/screen_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class ProviderContainer;
class SettingsStore;
class ShareSheet;

/** What an optional number field holds: an error text, a value, or neither (empty input). */
struct OptionalLimit {
    QString error;
    std::optional<qint64> value;

    friend bool operator==(const OptionalLimit &, const OptionalLimit &) = default;
};

/**
 * The create tab: the voucher form with its rules (validity, count, guests, the three optional
 * limits), the quick-create presets, and the result of the last creation (the first voucher on
 * the ticket, the further codes). The inputs live as long as the tab; only the last custom
 * minutes and new validity choices are stored.
 */
class CreateFormModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /** "en" or "de": texts made here (errors, durations, default presets) follow it. */
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)

    // Inputs.
    Q_PROPERTY(QString nameText READ nameText WRITE setNameText NOTIFY inputsChanged)
    Q_PROPERTY(QString minutesText READ minutesText WRITE setMinutesText NOTIFY inputsChanged)
    Q_PROPERTY(QString guestsText READ guestsText WRITE setGuestsText NOTIFY inputsChanged)
    Q_PROPERTY(QString dataText READ dataText WRITE setDataText NOTIFY inputsChanged)
    Q_PROPERTY(QString rxText READ rxText WRITE setRxText NOTIFY inputsChanged)
    Q_PROPERTY(QString txText READ txText WRITE setTxText NOTIFY inputsChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY inputsChanged)
    Q_PROPERTY(bool customMode READ customMode WRITE setCustomMode NOTIFY changed)
    Q_PROPERTY(int selectedValidity READ selectedValidity NOTIFY changed)

    // Choices.
    /** [{ minutes, label, selected }] in list order. */
    Q_PROPERTY(QVariantList validityOptions READ validityOptions NOTIFY changed)
    /** [{ label }] of the quick-create presets, in list order. */
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
    Q_PROPERTY(QStringList siteNames READ siteNames NOTIFY changed)
    Q_PROPERTY(int selectedSiteIndex READ selectedSiteIndex NOTIFY changed)
    Q_PROPERTY(bool showSiteSelect READ showSiteSelect NOTIFY changed)

    // Derived.
    Q_PROPERTY(QString customDurationHint READ customDurationHint NOTIFY changed)
    Q_PROPERTY(QString dataError READ dataError NOTIFY changed)
    Q_PROPERTY(QString rxError READ rxError NOTIFY changed)
    Q_PROPERTY(QString txError READ txError NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(int maxCount READ maxCount NOTIFY changed)
    /** The count clamped to 1 … maxCount, as the slider shows it. */
    Q_PROPERTY(int sliderValue READ sliderValue NOTIFY changed)
    Q_PROPERTY(bool canSaveAsPreset READ canSaveAsPreset NOTIFY changed)
    Q_PROPERTY(bool creating READ creating NOTIFY changed)
    Q_PROPERTY(bool canQuickCreate READ canQuickCreate NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool hasCreateScope READ hasCreateScope NOTIFY changed)

    // The result of the last creation.
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(int createdCount READ createdCount NOTIFY changed)
    Q_PROPERTY(QString resultTitle READ resultTitle NOTIFY changed)
    Q_PROPERTY(QString primaryName READ primaryName NOTIFY changed)
    Q_PROPERTY(QString primaryCode READ primaryCode NOTIFY changed)
    Q_PROPERTY(QString primaryRawCode READ primaryRawCode NOTIFY changed)
    Q_PROPERTY(QString primaryValidity READ primaryValidity NOTIFY changed)
    /** The formatted codes of the second voucher onward. */
    Q_PROPERTY(QStringList moreCodes READ moreCodes NOTIFY changed)

  public:
    static constexpr qint64 maxMinutes = 1'000'000;
    static constexpr int defaultMaxCount = 20;

    explicit CreateFormModel(QObject *parent = nullptr);
    ~CreateFormModel() override;

    /** Stores and the share sheet from this container instead of the app context's (tests). */
    void useContainer(ProviderContainer &container);

    /** The error text and value of an optional number field with its range and unit text. */
    static OptionalLimit optionalLimit(const QString &input, qint64 max, qint64 min, const QString &unit,
                                       const QString &language);

    QString language() const { return m_language; }
    void setLanguage(const QString &language);

  protected:
    void languageFromApp(const QString &language) override { setLanguage(language); }

  public:
    bool loaded() const { return m_loaded; }

    QString nameText() const { return m_name; }
    void setNameText(const QString &text);
    QString minutesText() const { return m_minutesText; }
    void setMinutesText(const QString &text);
    QString guestsText() const { return m_guests; }
    void setGuestsText(const QString &text);
    QString dataText() const { return m_data; }
    void setDataText(const QString &text);
    QString rxText() const { return m_rx; }
    void setRxText(const QString &text);
    QString txText() const { return m_tx; }
    void setTxText(const QString &text);
    int count() const { return m_count; }
    /** Any integer is kept; the slider shows it clamped. */
    void setCount(int count);
    bool customMode() const { return m_customMode; }
    void setCustomMode(bool on);
    int selectedValidity() const { return m_selected; }

    QList<int> validityChoices() const { return m_choices; }
    QVariantList validityOptions() const;
    /** The stored presets, or the defaults of the language when none are stored. */
    QList<VoucherPreset> voucherPresets() const;
    QVariantList presets() const;
    QStringList siteNames() const;
    int selectedSiteIndex() const;
    bool showSiteSelect() const;

    /** The validity in minutes: the parsed minutes input in custom mode, else the chosen one. */
    std::optional<qint64> minutes() const;
    QString customDurationHint() const;
    OptionalLimit dataLimit() const;
    OptionalLimit rxLimit() const;
    OptionalLimit txLimit() const;
    QString dataError() const { return dataLimit().error; }
    QString rxError() const { return rxLimit().error; }
    QString txError() const { return txLimit().error; }
    bool valid() const;
    int maxCount() const;
    int sliderValue() const;
    bool canSaveAsPreset() const;
    bool creating() const;
    bool canQuickCreate() const;
    bool canCreate() const;
    bool hasCreateScope() const;
    /** The request the create button sends; absent while the form is not valid. */
    std::optional<CreateVoucherRequest> request() const;

    bool hasResult() const;
    int createdCount() const;
    QString resultTitle() const;
    QString primaryName() const;
    QString primaryCode() const;
    QString primaryRawCode() const;
    QString primaryValidity() const;
    QStringList moreCodes() const;

    /** Reads the last custom minutes, the validity choices and the voucher presets, in that order. */
    Q_INVOKABLE void loadSettings();
    /** Reads the two preset lists again (after an editor changed them); the inputs stay. */
    Q_INVOKABLE void reloadPresets();
    /** For the print wizard on the result card. */
    Q_INVOKABLE void loadWifiNetworks();
    Q_INVOKABLE void selectValidity(int minutes);
    Q_INVOKABLE void selectSite(int index);
    Q_INVOKABLE void quickCreate(int index);
    /** Creates from the form; nothing unless the create button is enabled. */
    Q_INVOKABLE void submit();
    Q_INVOKABLE void saveAsPreset();
    /** Back to the form, its inputs as they were. */
    Q_INVOKABLE void createAnother();
    /** The vouchers of the last creation, each a QVariant holding a Voucher (for the print wizard). */
    Q_INVOKABLE QVariantList createdVouchers() const;
    Q_INVOKABLE void copyPrimary();
    Q_INVOKABLE void sharePrimary();

  Q_SIGNALS:
    void changed();
    void inputsChanged();
    void languageChanged();
    /** A preset marked "print after creating" created its vouchers but could not print them. */
    void printFailed(const QString &message);

  protected:
    void attached() override;

  private:
    std::shared_ptr<SettingsStore> settings() const;
    ShareSheet *shareSheet() const;
    QList<Voucher> created() const;
    void inputEdited();
    bool hasChoice(qint64 minutes) const;

    ProviderContainer *m_container = nullptr;
    QString m_language = QStringLiteral("en");
    bool m_loaded = false;
    int m_selected = 60;
    QList<int> m_choices = defaultValidityPresets();
    bool m_customMode = false;
    QString m_minutesText = QStringLiteral("120");
    std::optional<QList<VoucherPreset>> m_presets;
    QString m_name;
    QString m_guests = QStringLiteral("1");
    int m_count = 1;
    QString m_data, m_rx, m_tx;
    /** Guards the awaited store calls: results land only while the form exists. */
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
