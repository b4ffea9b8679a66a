#pragma once

#include "platform/receipt_printer.h"
#include "ui/common/screen_model.h"

#include <QStringList>

#include <memory>

class PrintService;

/**
 * The settings screen's "Receipt printer" card: none, a system printer or a network printer
 * (address, port, roll width), kept in the receipt printer store, and a test ticket printed on
 * what the card shows. Choices are stored as soon as they are complete; the address and port when
 * their field is left.
 */
class ReceiptPrinterCardModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /** "none", "system" or "network". */
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QStringList systemPrinters READ systemPrinters NOTIFY changed)
    Q_PROPERTY(QString systemPrinter READ systemPrinter WRITE setSystemPrinter NOTIFY changed)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY changed)
    Q_PROPERTY(QString portText READ portText WRITE setPortText NOTIFY changed)
    /** 58 or 80 (mm). */
    Q_PROPERTY(int paperWidth READ paperWidth WRITE setPaperWidth NOTIFY changed)
    /** Why the address cannot be used; empty when it can (or nothing is typed yet). */
    Q_PROPERTY(QString hostError READ hostError NOTIFY changed)
    Q_PROPERTY(QString portError READ portError NOTIFY changed)
    /** The hint under the card while the choice is incomplete. */
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canPrintTest READ canPrintTest NOTIFY changed)

  public:
    explicit ReceiptPrinterCardModel(QObject *parent = nullptr);

    /** The services the card works on; by default those of the application's container. */
    void setServices(std::shared_ptr<ReceiptPrinterStore> store, PrintService *printService);
    /** How long the test ticket may wait for a network printer. */
    void setTimeouts(ReceiptTimeouts timeouts) { m_timeouts = timeouts; }

    QString kind() const;
    void setKind(const QString &kind);
    QStringList systemPrinters() const { return m_systemPrinters; }
    QString systemPrinter() const { return m_settings.systemPrinter; }
    void setSystemPrinter(const QString &name);
    QString host() const { return m_hostText; }
    void setHost(const QString &text);
    QString portText() const { return m_portText; }
    void setPortText(const QString &text);
    int paperWidth() const { return m_settings.paperMm; }
    void setPaperWidth(int mm);
    QString hostError() const;
    QString portError() const;
    QString hint() const;
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    bool canPrintTest() const;

    /** The setting as the card shows it (the address and port as typed, when valid). */
    ReceiptPrinterSettings settings() const;
    /** The ticket the test prints. */
    static ReceiptTicket testTicket(const QString &language);

    /** Stores the address and port once both are valid (when their field is left). */
    Q_INVOKABLE void commit();
    /** Prints the test ticket: `testPrinted` or `failed`. */
    Q_INVOKABLE void printTestTicket();
    /** Reads the system printers again. */
    Q_INVOKABLE void refreshPrinters();

  Q_SIGNALS:
    void changed();
    void testPrinted(const QString &message);
    void failed(const QString &message);
    /** The store refused the choice; it holds until the app is closed. */
    void notSaved();

  protected:
    void attached() override;
    void languageFromApp(const QString &language) override { m_language = language; }

  private:
    std::optional<int> port() const;
    void load();
    void store();
    std::shared_ptr<ReceiptPrinterStore> receiptStore();
    PrintService *printService();

    ReceiptPrinterSettings m_settings;
    QString m_hostText;
    QString m_portText = QStringLiteral("9100");
    QStringList m_systemPrinters;
    QString m_language = QStringLiteral("en");
    bool m_loaded = false;
    bool m_busy = false;
    std::shared_ptr<ReceiptPrinterStore> m_store;
    PrintService *m_printService = nullptr;
    bool m_servicesGiven = false;
    ReceiptTimeouts m_timeouts;
};
