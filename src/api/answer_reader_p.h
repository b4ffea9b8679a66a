#pragma once

// Internals of the answer readers, for the benchmark that times the record conversion on its own.

#include "api/answer_reader.h"
#include "models/json.h"

#include <array>
#include <memory>
#include <string_view>

namespace answer::detail {

/** One member of an object as the answer gave it (its last occurrence). */
struct Member {
    /** The kinds of value; numbers as json::read stores them (negative, unsigned, other). */
    enum Kind : quint8 { absent, null, string, boolean, integer, unsignedInteger, real, container };
    Kind kind = absent;
    bool flag = false;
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

/** The record of a voucher's members. */
Voucher toVoucher(const VoucherMembers &members);

/**
 * The members of every voucher in a voucher answer, without making records. The texts stay valid
 * until this thread reads the next answer.
 */
std::vector<VoucherMembers> voucherMembers(QByteArrayView utf8);

} // namespace answer::detail
