#pragma once

// Internals of the answer readers: the voucher page with its total for the client's paging, and
// the parts of the voucher reader for the benchmark that times them on their own.

#include "api/answer_reader.h"
#include "models/json.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace answer {

/** One page of a site's vouchers and the total the controller announces. */
struct VoucherPage {
    QList<Voucher> vouchers;
    std::optional<qint64> totalCount;
};
/**
 * The vouchers of a voucher page, as `vouchers` reads them (vouchers with the same name share its
 * text), and its "totalCount".
 */
VoucherPage voucherPage(QByteArrayView utf8);

} // namespace answer

namespace answer::detail {

/** One member of an object as the answer gave it (its last occurrence). */
struct Member {
    /** The kinds of value; numbers as json::read stores them (negative, unsigned, other). */
    enum Kind : quint8 { absent, null, string, boolean, integer, unsignedInteger, real, container };
    Kind kind = absent;
    bool flag = false;
    /** Whether a string's text is known to be ASCII only (its QString then needs no decoding). */
    bool ascii = false;
    /** A string's unescaped UTF-8; valid while the reading thread's parser holds the answer. */
    std::string_view text;
    union {
        qint64 integer = 0;
        quint64 unsignedInteger;
        double real;
    } number;
    /** A nested array or object, as json::read gives it. */
    std::unique_ptr<Json> nested;
};

enum VoucherKey {
    voucherId,
    voucherCode,
    voucherName,
    voucherTimeLimitMinutes,
    voucherAuthorizedGuestLimit,
    voucherAuthorizedGuestCount,
    voucherExpired,
    voucherExpiresAt,
    voucherCreatedAt,
    voucherKeyCount
};
using VoucherMembers = std::array<Member, voucherKeyCount>;

/**
 * Texts that repeat within an answer (voucher names), made once and shared by the records that
 * hold them. Bounded: past its size further texts are made each time.
 */
class SharedTexts {
  public:
    /** The text of these UTF-8 bytes, the same QString (shared) for the same bytes. */
    QString text(std::string_view utf8);

  private:
    struct Slot {
        bool taken = false;
        std::string utf8;
        QString text;
    };
    /** Open addressing over a power of two of slots (made on first use), at most half of them taken. */
    std::vector<Slot> m_slots;
    std::size_t m_taken = 0;
};

/** The record of a voucher's members; with `names`, a name shares the text of an equal one. */
Voucher toVoucher(const VoucherMembers &members, SharedTexts *names = nullptr);

/**
 * The members of every voucher in a voucher answer, without making records. The texts stay valid
 * until this thread reads the next answer.
 */
std::vector<VoucherMembers> voucherMembers(QByteArrayView utf8);

} // namespace answer::detail
