#pragma once

#include "models/voucher.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

/**
 * One voucher as the voucher sheet shows it: its texts in the sheet's language, and the sheet's
 * share, share-image and copy actions. `voucher` holds a Voucher value as the list models hand
 * them out.
 */
class VoucherSheetModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant voucher READ voucher WRITE setVoucher NOTIFY changed)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    Q_PROPERTY(QString voucherId READ voucherId NOTIFY changed)
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString formattedCode READ formattedCode NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    /** "2 hours"; empty without a validity. */
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY changed)

  public:
    explicit VoucherSheetModel(QObject *parent = nullptr);

    void classBegin() override {}
    /** Made by QML: follows the screens' language. */
    void componentComplete() override;

    QVariant voucher() const { return QVariant::fromValue(m_voucher); }
    void setVoucher(const QVariant &voucher);
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    QString voucherId() const { return m_voucher.id; }
    QString code() const { return m_voucher.code; }
    QString formattedCode() const { return m_voucher.formattedCode(); }
    QString displayName() const { return m_voucher.displayName(); }
    QString durationLabel() const;

    /** The voucher's share text through the share sheet. */
    Q_INVOKABLE void share() const;
    /** The voucher's picture (QR code, code, validity) through the share sheet. */
    Q_INVOKABLE void shareImage() const;
    /** Puts the formatted code on the clipboard. */
    Q_INVOKABLE void copyCode() const;

  Q_SIGNALS:
    void changed();

  private:
    QString guestNetwork() const;

    Voucher m_voucher;
    QString m_language = QStringLiteral("en");
};
