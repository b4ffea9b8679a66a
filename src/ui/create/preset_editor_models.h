#pragma once

#include "models/validity_presets.h"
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
class MenuBarService;

/**
 * What the two preset editors share: the active language, the unit choice of the amount
 * (minutes, hours, days; days at first), the error text and the stores they write to at once.
 */
class PresetEditorBase : public ScreenModel {
    Q_OBJECT
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    /** 0 minutes, 1 hours, 2 days. */
    Q_PROPERTY(int unit READ unit WRITE setUnit NOTIFY changed)
    Q_PROPERTY(QStringList unitNames READ unitNames NOTIFY languageChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY inputsChanged)

  public:
    static constexpr qint64 maxMinutes = 1'000'000;

    explicit PresetEditorBase(QObject *parent = nullptr);
    ~PresetEditorBase() override;

    /** Stores from this container instead of the app context's (tests). */
    void useContainer(ProviderContainer &container) { m_container = &container; }

    QString language() const { return m_language; }
    void setLanguage(const QString &language);

  protected:
    void languageFromApp(const QString &language) override { setLanguage(language); }

  public:
    bool loaded() const { return m_loaded; }
    QString error() const { return m_error; }
    int unit() const { return m_unit; }
    void setUnit(int unit);
    QStringList unitNames() const;
    static qint64 unitMinutes(int unit);
    QString amountText() const { return m_amount; }
    void setAmountText(const QString &text);

    /** The trimmed text as a decimal integer; absent when it is not one. */
    static std::optional<qint64> parseInteger(const QString &text);

  Q_SIGNALS:
    void changed();
    void inputsChanged();
    void languageChanged();

  protected:
    void attached() override;
    virtual void load() = 0;
    std::shared_ptr<SettingsStore> settings() const;
    std::shared_ptr<MenuBarService> menuBar() const;
    /** Any typing clears the error. */
    void edited();

    ProviderContainer *m_container = nullptr;
    QString m_language = QStringLiteral("en");
    bool m_loaded = false;
    QString m_error;
    int m_unit = 2;
    QString m_amount;
};

/** The editor of the quick-create voucher presets. */
class VoucherPresetsEditorModel : public PresetEditorBase {
    Q_OBJECT
    QML_ELEMENT
    /** [{ label, summary, printAfterCreate }] in list order. */
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY changed)
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText NOTIFY inputsChanged)
    Q_PROPERTY(QString guestsText READ guestsText WRITE setGuestsText NOTIFY inputsChanged)
    Q_PROPERTY(QString countText READ countText WRITE setCountText NOTIFY inputsChanged)

  public:
    static constexpr int maxPresets = 6;

    explicit VoucherPresetsEditorModel(QObject *parent = nullptr);

    QList<VoucherPreset> presets() const { return m_presets.value_or(QList<VoucherPreset>()); }
    QVariantList rows() const;
    bool canRemove() const { return presets().size() >= 2; }
    bool isDefault() const;
    QString labelText() const { return m_label; }
    void setLabelText(const QString &text);
    QString guestsText() const { return m_guests; }
    void setGuestsText(const QString &text);
    QString countText() const { return m_count; }
    void setCountText(const QString &text);

    Q_INVOKABLE void add();
    Q_INVOKABLE void remove(int index);
    Q_INVOKABLE void reset();
    /** Marks the preset at `index` to print what its one-tap button creates. */
    Q_INVOKABLE void setPrintAfterCreate(int index, bool on);

  protected:
    void load() override;

  private:
    void write(QList<VoucherPreset> list);

    std::optional<QList<VoucherPreset>> m_presets;
    QString m_label;
    QString m_guests = QStringLiteral("1");
    QString m_count = QStringLiteral("1");
};

/** The editor of the one-tap validity choices. */
class ValidityPresetsEditorModel : public PresetEditorBase {
    Q_OBJECT
    QML_ELEMENT
    /** [{ minutes, label }] in list order. */
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY changed)

  public:
    explicit ValidityPresetsEditorModel(QObject *parent = nullptr);

    QList<int> values() const { return m_values.value_or(QList<int>()); }
    QVariantList rows() const;
    bool canRemove() const { return values().size() >= 2; }
    bool isDefault() const { return m_values == defaultValidityPresets(); }

    Q_INVOKABLE void add();
    Q_INVOKABLE void remove(int minutes);
    Q_INVOKABLE void reset();

  protected:
    void load() override;

  private:
    void write(QList<int> list);

    std::optional<QList<int>> m_values;
};
