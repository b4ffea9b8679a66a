/*
 * Holds one voucher value, turns it into texts for a QML sheet and passes it to the share and
 * clipboard functions. Setting the voucher or the language emits one shared signal, so bindings
 * read their texts again. Once QML has finished creating the object, its language follows the
 * application's.
 */
#include "ui/vouchers/voucher_sheet_model.h"

#include "output/share.h"
#include "output/share_images.h"
#include "output/voucher_labels.h"
#include "platform/file_export.h"
#include "state/app_controller.h"
#include "ui/common/app_context.h"

VoucherSheetModel::VoucherSheetModel(QObject *parent) : QObject(parent) {}

void VoucherSheetModel::componentComplete() {
    if (AppContext *app = AppContext::of(this))
        app->followLanguage(this, [this](const QString &language) { setLanguage(language); });
}

QString VoucherSheetModel::guestNetwork() const {
    const AppContext *app = AppContext::of(this);
    return app ? app->controller().state().guestNetworkName() : QString();
}

void VoucherSheetModel::setVoucher(const QVariant &voucher) {
    // A variant that cannot convert to a Voucher leaves a default-constructed one, not the
    // previous voucher.
    m_voucher = voucher.canConvert<Voucher>() ? voucher.value<Voucher>() : Voucher{};
    Q_EMIT changed();
}

void VoucherSheetModel::setLanguage(const QString &language) {
    if (language == m_language)
        return;
    m_language = language;
    Q_EMIT changed();
}

QString VoucherSheetModel::durationLabel() const {
    return VoucherLabels::durationLabel(m_language, m_voucher).value_or(QString());
}

void VoucherSheetModel::share() const {
    // An empty code ends the call before a share context is built, so no sheet opens.
    if (m_voucher.code.isEmpty())
        return;
    ShareContext context;
    context.language = m_language;
    shareVoucher(context, m_voucher, guestNetwork());
}

void VoucherSheetModel::shareImage() const {
    if (m_voucher.code.isEmpty())
        return;
    ShareContext context;
    context.language = m_language;
    shareVoucherImage(context, m_voucher, guestNetwork());
}

void VoucherSheetModel::copyCode() const { DesktopShareSheet::copyText(m_voucher.formattedCode()); }
