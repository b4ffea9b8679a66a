#pragma once

#include "models/voucher.h"
#include "models/voucher_label_layout.h"
#include "models/wifi_network.h"
#include "ui/print/print_preview.h"
#include "ui/common/screen_model.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <optional>

class PrintService;
class ShareSheet;
struct LabelTemplate;

/** The WiFi inputs of the label set-up, as the user left them. */
struct LabelWifiInputs {
    QString ssid;
    QString password;
    bool openWifi = false;
    /** The controller network the inputs were filled from; empty when typed by hand. */
    QString network;
};

/**
 * What was typed into the label set-up's WiFi fields, kept for the rest of the session (per site)
 * so the wizard opened again shows it. One per app context, found with `of`.
 */
class LabelWifiMemory : public QObject {
    Q_OBJECT
  public:
    explicit LabelWifiMemory(QObject *parent = nullptr) : QObject(parent) {}
    /** The memory kept beside `owner` (made on first use); null without an owner. */
    static LabelWifiMemory *of(QObject *owner);

    std::optional<LabelWifiInputs> recall(const QString &scope) const;
    void remember(const QString &scope, const LabelWifiInputs &inputs) { m_inputs.insert(scope, inputs); }

  private:
    QHash<QString, LabelWifiInputs> m_inputs;
};

/** The vouchers offered by the print wizard, each with its tick. */
class PrintSelectionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the print wizard's model")
  public:
    enum Role { IdRole = Qt::UserRole + 1, CodeRole, SelectedRole };

    explicit PrintSelectionModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(const QList<Voucher> &vouchers, const QSet<QString> &selected);
    /** The rows of `id` show `selected`. */
    void setSelected(const QString &id, bool selected);

  private:
    struct Row {
        QString id;
        QString code;
        bool selected = true;
    };
    QList<Row> m_rows;
};

/**
 * The print wizard: format, vouchers, label set-up and output. Holds the wizard's inputs and
 * derives what may be output; the QML only lays it out. Created by the wizard page with the
 * vouchers (and optionally the WiFi networks) it was opened with; without networks of its own
 * it follows the state's visible networks.
 */
class PrintWizardModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList vouchers READ vouchers WRITE setVouchers NOTIFY vouchersChanged)
    Q_PROPERTY(QVariantList wifiNetworks READ wifiNetworks WRITE setWifiNetworks NOTIFY networksChanged)
    /** The language of the documents ("en" or "de"). */
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    Q_PROPERTY(PrintSelectionModel *selection READ selection CONSTANT)
    Q_PROPERTY(PrintPreview *preview READ preview CONSTANT)
    /** One label as the layout now draws it, shown beside the layout editor while it is open. */
    Q_PROPERTY(PrintPreview *layoutPreview READ layoutPreview CONSTANT)
    Q_PROPERTY(bool layoutEditorOpen READ layoutEditorOpen WRITE setLayoutEditorOpen NOTIFY changed)

    Q_PROPERTY(int step READ step NOTIFY changed)
    /** The names of the steps shown, in order (two for A4, three for labels). */
    Q_PROPERTY(QStringList steps READ steps NOTIFY changed)
    /** The position of the current step among those shown. */
    Q_PROPERTY(int stepPosition READ stepPosition NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool labelMode READ labelMode WRITE setLabelMode NOTIFY changed)
    Q_PROPERTY(bool testLabel READ testLabel WRITE setTestLabel NOTIFY changed)
    Q_PROPERTY(int voucherCount READ voucherCount NOTIFY vouchersChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)

    Q_PROPERTY(QString widthText READ widthText WRITE setWidthText NOTIFY changed)
    Q_PROPERTY(QString heightText READ heightText WRITE setHeightText NOTIFY changed)
    Q_PROPERTY(bool labelSizeValid READ labelSizeValid NOTIFY changed)
    /** { label, width, height, chosen } per ready size, in order. */
    Q_PROPERTY(QVariantList readySizes READ readySizes NOTIFY changed)

    Q_PROPERTY(QString ssid READ ssid WRITE setSsid NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(bool openWifi READ openWifi WRITE setOpenWifi NOTIFY changed)
    /** The WiFi join payload of the inputs; empty when there is none. */
    Q_PROPERTY(QString wifiQrData READ wifiQrDataText NOTIFY changed)
    Q_PROPERTY(bool labelReady READ labelReady NOTIFY changed)
    /** The names of the networks the drop-down offers. */
    Q_PROPERTY(QStringList controllerNetworkNames READ controllerNetworkNames NOTIFY networksChanged)
    /** The offered network whose values are in the fields; -1 when the fields hold none (placeholder). */
    Q_PROPERTY(int chosenNetwork READ chosenNetwork NOTIFY changed)
    /** Said on the password field when the chosen network's password is not known here. */
    Q_PROPERTY(QString passwordNote READ passwordNote NOTIFY changed)

    Q_PROPERTY(bool readyToOutput READ readyToOutput NOTIFY changed)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY changed)
    /** Whether the preview step has a document to show (else it asks for a voucher). */
    Q_PROPERTY(bool hasPreviewContent READ hasPreviewContent NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

    // The label layout, edited by the layout editor.
    Q_PROPERTY(QString heading READ heading NOTIFY layoutChanged)
    Q_PROPERTY(QString footer READ footer NOTIFY layoutChanged)
    Q_PROPERTY(QString qrPosition READ qrPosition NOTIFY layoutChanged)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY layoutChanged)
    Q_PROPERTY(double qrScale READ qrScale NOTIFY layoutChanged)
    Q_PROPERTY(double marginMm READ marginMm NOTIFY layoutChanged)
    Q_PROPERTY(bool centerText READ centerText NOTIFY layoutChanged)
    Q_PROPERTY(bool showQr READ showQr NOTIFY layoutChanged)
    Q_PROPERTY(bool showWifi READ showWifi NOTIFY layoutChanged)
    Q_PROPERTY(bool showName READ showName NOTIFY layoutChanged)
    Q_PROPERTY(bool showDuration READ showDuration NOTIFY layoutChanged)

  public:
    enum Step { FormatStep = 0, SetupStep = 1, OutputStep = 2 };
    Q_ENUM(Step)

    /** The ready label sizes, in the order offered. */
    static QList<VoucherLabelSize> readyLabelSizes();
    /** The size typed into the two inputs, when both read as a size of 30–150 × 20–100 mm. */
    static std::optional<VoucherLabelSize> parseLabelSize(const QString &width, const QString &height);
    /** The networks the drop-down offers: the guest and hand-added ones when there are any, else all. */
    static QList<WifiNetwork> offeredNetworks(const QList<WifiNetwork> &networks);
    /** The made-up voucher of the test label. */
    static Voucher testVoucher();

    explicit PrintWizardModel(QObject *parent = nullptr);
    ~PrintWizardModel() override;

    QVariantList vouchers() const;
    void setVouchers(const QVariantList &vouchers);
    void setVoucherList(const QList<Voucher> &vouchers);
    QVariantList wifiNetworks() const;
    void setWifiNetworks(const QVariantList &networks);
    void setNetworkList(const QList<WifiNetwork> &networks);
    QString language() const { return m_language; }
    void setLanguage(const QString &language);

  protected:
    void languageFromApp(const QString &language) override { setLanguage(language); }

  public:
    PrintSelectionModel *selection() const { return m_selection; }
    PrintPreview *preview() const { return m_preview; }
    PrintPreview *layoutPreview() const { return m_layoutPreview; }
    bool layoutEditorOpen() const { return m_layoutEditorOpen; }
    void setLayoutEditorOpen(bool open);
    /** The one label the layout editor's preview shows: the first ticked voucher, else the test label. */
    PrintDocumentPlan layoutPlan() const;

    int step() const { return m_step; }
    QStringList steps() const;
    int stepPosition() const;
    bool busy() const { return m_busy; }
    bool labelMode() const { return m_labelMode; }
    void setLabelMode(bool on);
    bool testLabel() const { return m_testLabel; }
    void setTestLabel(bool on);
    int voucherCount() const { return int(m_vouchers.size()); }
    int selectedCount() const;

    QString widthText() const { return m_widthText; }
    void setWidthText(const QString &text);
    QString heightText() const { return m_heightText; }
    void setHeightText(const QString &text);
    std::optional<VoucherLabelSize> labelSize() const { return parseLabelSize(m_widthText, m_heightText); }
    bool labelSizeValid() const { return labelSize().has_value(); }
    QVariantList readySizes() const;

    QString ssid() const { return m_ssid; }
    void setSsid(const QString &ssid);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool openWifi() const { return m_openWifi; }
    void setOpenWifi(bool on);
    std::optional<QString> wifiQrData() const;
    QString wifiQrDataText() const { return wifiQrData().value_or(QString()); }
    bool labelReady() const;
    QList<WifiNetwork> controllerNetworks() const { return offeredNetworks(networks()); }
    QStringList controllerNetworkNames() const;
    int chosenNetwork() const;
    QString passwordNote() const;
    /** Where typed WiFi inputs are kept between two openings; by default the app context's. */
    void setWifiMemory(LabelWifiMemory *memory);

    /** The given vouchers that are ticked, in the given order. */
    QList<Voucher> selectedVouchers() const;
    bool readyToOutput() const;
    bool nextEnabled() const;
    bool hasPreviewContent() const;
    QString summary() const;

    const VoucherLabelLayout &layout() const { return m_layout; }
    void setLayout(const VoucherLabelLayout &layout);
    QString heading() const { return m_layout.heading; }
    QString footer() const { return m_layout.footer; }
    QString qrPosition() const { return m_layout.qrPosition; }
    double fontScale() const { return m_layout.fontScale; }
    double qrScale() const { return m_layout.qrScale; }
    double marginMm() const { return m_layout.marginMm; }
    bool centerText() const { return m_layout.centerText; }
    bool showQr() const { return m_layout.showQr; }
    bool showWifi() const { return m_layout.showWifi; }
    bool showName() const { return m_layout.showName; }
    bool showDuration() const { return m_layout.showDuration; }

    /** The document printing would produce now (also what the preview shows). */
    PrintDocumentPlan documentPlan() const;

    /** Ticks or unticks a voucher. */
    Q_INVOKABLE void setSelected(const QString &id, bool selected);
    /** Ticks every voucher, or none. */
    Q_INVOKABLE void selectAll(bool selected);
    Q_INVOKABLE bool isSelected(const QString &id) const { return m_selected.contains(id); }
    /** Writes the ready size at `index` into the inputs. */
    Q_INVOKABLE void chooseReadySize(int index);
    /** Takes over the name and password of the offered network at `index`. */
    Q_INVOKABLE void chooseNetwork(int index);
    /** Sets one layout field by its name ("heading", "fontScale", "showQr", ...). */
    Q_INVOKABLE void setLayoutValue(const QString &field, const QVariant &value);
    Q_INVOKABLE void resetLayout();
    /** A template's layout, and its size written into the inputs with at least one decimal. */
    void applyTemplate(const LabelTemplate &labelTemplate);

    /** "Next" (or Enter): to the set-up step in label mode, else to the preview; false when not possible. */
    Q_INVOKABLE bool next();
    /** "Back": one step back; false on the first step or while busy. */
    Q_INVOKABLE bool back();
    /** Whether the wizard may close now (not while an output runs). */
    Q_INVOKABLE bool canClose() const { return !m_busy; }

    /** Prints the card sheet, the labels or the test label. */
    Q_INVOKABLE void print();
    /** Hands the A4 sheet, or the labels in label mode, to the share sheet as a PDF (to save or send). */
    Q_INVOKABLE void sharePdf();
    /** Lists the system printers: `printersListed`, or `failed` when the list cannot be read. */
    Q_INVOKABLE void checkPrinters();

    /** The services used; by default those of the application's container. */
    void setPrintService(PrintService *service) { m_printService = service; }
    void setShareSheet(ShareSheet *sheet) { m_shareSheet = sheet; }

  Q_SIGNALS:
    void changed();
    void vouchersChanged();
    void networksChanged();
    void layoutChanged();
    /** The step changed: the page drops the focus and scrolls to its top. */
    void stepEntered();
    /** An output or the printer check failed; `message` is for the error alert. */
    void failed(const QString &message);
    /** Printing found no printer on this computer: offer the PDF instead of an empty dialog. */
    void noPrinter(const QString &message);
    void printersListed(const QStringList &names);
    /** An output finished (printed, cancelled or shared). */
    void outputFinished();

  protected:
    void attached() override;

  private:
    QList<WifiNetwork> networks() const;
    QString wifiScope() const;
    /** Restores the remembered inputs, or fills them from the first offered network once. */
    void prefillWifi();
    void rememberWifi();
    void applyNetwork(const WifiNetwork &network);
    void go(int step);
    void setBusy(bool busy);
    void updatePreview();
    void schedulePreview();
    PrintService *printService() const;
    ShareSheet *shareSheet() const;

    QList<Voucher> m_vouchers;
    QSet<QString> m_selected;
    std::optional<QList<WifiNetwork>> m_ownNetworks;
    QString m_language = QStringLiteral("en");
    PrintSelectionModel *m_selection;
    PrintPreview *m_preview;
    PrintPreview *m_layoutPreview;
    bool m_layoutEditorOpen = false;
    int m_step = FormatStep;
    bool m_busy = false;
    bool m_labelMode = false;
    bool m_testLabel = false;
    QString m_widthText = QStringLiteral("89");
    QString m_heightText = QStringLiteral("36");
    QString m_ssid;
    QString m_password;
    bool m_openWifi = false;
    QString m_chosenName;
    /** The inputs came from the user or the memory: no network is filled in over them. */
    bool m_wifiSettled = false;
    QPointer<LabelWifiMemory> m_wifiMemory;
    VoucherLabelLayout m_layout;
    bool m_previewScheduled = false;
    PrintService *m_printService = nullptr;
    ShareSheet *m_shareSheet = nullptr;
};
