#include "models/voucher_list.h"

#include <QHash>
#include <QVarLengthArray>
#include <QSharedData>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

enum RowFlag : quint16 {
    IdWide = 1 << 0,   // the id is kept as UTF-16, not one byte per character
    CodeWide = 1 << 1, // the same for the code
    Expired = 1 << 2,
    HasExpiry = 1 << 3,
    ExpiryInvalid = 1 << 4, // present, but not a valid date-time
    HasCreated = 1 << 5,
    CreatedInvalid = 1 << 6,
    // Per number (time limit, guest limit, guest count): present, and kept in the wide table.
    HasNumber = 1 << 7,  // << k
    WideNumber = 1 << 10, // << k
};

/**
 * Milliseconds since the epoch of many date-times. The readers give UTC, which is cheap; a local
 * time would make the system work the zone out anew for each of them, so its offset is worked
 * out once per local day (and by the system on a day whose offset changes).
 */
class EpochMSecs {
  public:
    qint64 operator()(const QDateTime &dt) {
        if (dt.timeSpec() != Qt::LocalTime)
            return dt.toMSecsSinceEpoch();
        const QDate day = dt.date();
        auto offset = m_offsetOfDay.constFind(day.toJulianDay());
        if (offset == m_offsetOfDay.constEnd()) {
            // The same offset at the midnights before and after the day, and the one before that
            // (a change right at midnight leaves the day's first hour ambiguous).
            const int start = offsetAtMidnight(day);
            const bool steady = offsetAtMidnight(day.addDays(-1)) == start && offsetAtMidnight(day.addDays(1)) == start;
            offset = m_offsetOfDay.insert(day.toJulianDay(), steady ? std::optional<int>(start) : std::nullopt);
        }
        if (!*offset)
            return dt.toMSecsSinceEpoch();
        constexpr qint64 msPerDay = 24 * 3600 * 1000;
        const qint64 local = (day.toJulianDay() - kEpochJulianDay) * msPerDay + dt.time().msecsSinceStartOfDay();
        return local - qint64(**offset) * 1000;
    }

  private:
    int offsetAtMidnight(QDate day) {
        auto at = m_offsetAtMidnight.constFind(day.toJulianDay());
        if (at == m_offsetAtMidnight.constEnd())
            at = m_offsetAtMidnight.insert(day.toJulianDay(), QDateTime(day, QTime(0, 0), Qt::LocalTime).offsetFromUtc());
        return *at;
    }

    static constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01
    QHash<qint64, std::optional<int>> m_offsetOfDay;
    QHash<qint64, int> m_offsetAtMidnight;
};

bool fitsOneByte(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

/**
 * The hash of an id's bytes as the pool keeps them: one per character where every character fits
 * in one, else its UTF-16 units. A text has one such form, so equal ids hash alike. Seeded per
 * process, so that a controller cannot choose ids that all fall on one slot.
 */
std::size_t hashBytes(const void *bytes, std::size_t size) { return qHashBits(bytes, size, qGlobalQHashSeed()); }

std::size_t hashOf(QStringView id) {
    if (!fitsOneByte(id))
        return hashBytes(id.data(), std::size_t(id.size()) * 2);
    QVarLengthArray<char, 64> bytes(id.size());
    for (qsizetype k = 0; k < id.size(); ++k)
        bytes[k] = char(uchar(id[k].unicode()));
    return hashBytes(bytes.data(), std::size_t(bytes.size()));
}

} // namespace

struct VoucherList::Data : QSharedData {
    struct Row {
        qint64 expiresAt = 0; // milliseconds since the epoch
        qint64 createdAt = 0;
        quint32 text = 0; // byte offset of the id in the pool; the code follows it
        quint32 idLength = 0;   // in characters
        quint32 codeLength = 0; // in characters
        quint32 name = 0;       // 0: none; else 1 + index in names
        qint32 numbers[3] = {}; // the value, or its index in wide when it does not fit
        quint16 flags = 0;
    };

    std::vector<Row> rows;
    std::vector<char> pool;
    std::vector<qint64> wide;
    QList<QString> names;
    QHash<QString, quint32> nameIndex; // name -> index in names
    // The look-up by id, made on first use: open addressing, each slot 1 + row, 0 for empty; sized
    // for the rows reserved, so that a list read page by page fills it without making it anew.
    mutable std::vector<quint32> idSlots;
    std::size_t reserved = 0;

    static quint32 codeOffset(const Row &row) {
        quint32 at = row.text + row.idLength * ((row.flags & IdWide) ? 2 : 1);
        if (row.flags & CodeWide)
            at += at & 1;
        return at;
    }

    QString text(quint32 at, quint32 length, bool isWide) const {
        const char *bytes = pool.data() + at;
        if (!isWide)
            return QString::fromLatin1(bytes, qsizetype(length));
        QString result(qsizetype(length), Qt::Uninitialized);
        std::memcpy(result.data(), bytes, std::size_t(length) * 2);
        return result;
    }

    char16_t unit(quint32 at, quint32 k, bool isWide) const {
        if (!isWide)
            return char16_t(uchar(pool[at + k]));
        char16_t u;
        std::memcpy(&u, pool.data() + at + 2 * k, 2);
        return u;
    }

    bool idEquals(const Row &row, QStringView id) const {
        if (row.idLength != quint32(id.size()))
            return false;
        const bool isWide = row.flags & IdWide;
        for (quint32 k = 0; k < row.idLength; ++k)
            if (unit(row.text, k, isWide) != id[qsizetype(k)].unicode())
                return false;
        return true;
    }

    std::size_t idHash(const Row &row) const {
        const std::size_t bytes = std::size_t(row.idLength) * ((row.flags & IdWide) ? 2 : 1);
        return hashBytes(pool.data() + row.text, bytes);
    }

    quint32 store(const QString &text, bool asBytes) {
        if (asBytes) {
            const std::size_t at = pool.size();
            pool.resize(at + std::size_t(text.size()));
            char *to = pool.data() + at;
            for (const QChar c : text)
                *to++ = char(uchar(c.unicode()));
            return quint32(at);
        }
        if (pool.size() & 1)
            pool.push_back(0);
        const quint32 at = quint32(pool.size());
        pool.resize(pool.size() + std::size_t(text.size()) * 2);
        std::memcpy(pool.data() + at, text.constData(), std::size_t(text.size()) * 2);
        return at;
    }

    void setNumber(Row &row, int k, const std::optional<qint64> &value) {
        if (!value)
            return;
        row.flags |= quint16(HasNumber << k);
        if (*value >= std::numeric_limits<qint32>::min() && *value <= std::numeric_limits<qint32>::max()) {
            row.numbers[k] = qint32(*value);
        } else {
            row.flags |= quint16(WideNumber << k);
            row.numbers[k] = qint32(wide.size());
            wide.push_back(*value);
        }
    }

    std::optional<qint64> number(const Row &row, int k) const {
        if (!(row.flags & (HasNumber << k)))
            return std::nullopt;
        if (row.flags & (WideNumber << k))
            return wide[std::size_t(row.numbers[k])];
        return row.numbers[k];
    }

    /** Keeps a date in `at` with its flags: `has` when there is one, `invalid` as well when it is not valid. */
    static void setDate(Row &row, qint64 &at, const std::optional<QDateTime> &date, quint16 has, quint16 invalid,
                        EpochMSecs &epochMSecs) {
        if (!date)
            return;
        row.flags |= has;
        if (date->isValid())
            at = epochMSecs(*date);
        else
            row.flags |= invalid;
    }

    /** The date kept in `at`, as the record had it (absent, invalid, or the instant in UTC). */
    static std::optional<QDateTime> date(const Row &row, qint64 at, quint16 has, quint16 invalid) {
        if (!(row.flags & has))
            return std::nullopt;
        return (row.flags & invalid) ? QDateTime() : QDateTime::fromMSecsSinceEpoch(at, Qt::UTC);
    }

    /** The instant of the date kept in `at`; absent without one or with an invalid one. */
    static std::optional<qint64> msecs(const Row &row, qint64 at, quint16 has, quint16 invalid) {
        if ((row.flags & (has | invalid)) != has)
            return std::nullopt;
        return at;
    }

    quint32 nameOf(const std::optional<QString> &name) {
        if (!name)
            return 0;
        // A null and an empty text compare equal: only the same kind shares an entry.
        const auto found = nameIndex.constFind(*name);
        if (found != nameIndex.constEnd() && names.at(*found).isNull() == name->isNull())
            return *found + 1;
        names.append(*name);
        if (found == nameIndex.constEnd())
            nameIndex.insert(*name, quint32(names.size() - 1));
        return quint32(names.size());
    }

    /** Appends `v`; with `indexed`, into the look-up by id as well (once that is made). */
    void append(const Voucher &v, EpochMSecs &epochMSecs, bool indexed = true) {
        Row row;
        const bool idBytes = fitsOneByte(v.id);
        const bool codeBytes = fitsOneByte(v.code);
        row.text = store(v.id, idBytes);
        row.idLength = quint32(v.id.size());
        store(v.code, codeBytes);
        row.codeLength = quint32(v.code.size());
        if (!idBytes)
            row.flags |= IdWide;
        if (!codeBytes)
            row.flags |= CodeWide;
        row.name = nameOf(v.name);
        setNumber(row, 0, v.timeLimitMinutes);
        setNumber(row, 1, v.authorizedGuestLimit);
        setNumber(row, 2, v.authorizedGuestCount);
        if (v.expired)
            row.flags |= Expired;
        setDate(row, row.expiresAt, v.expiresAt, HasExpiry, ExpiryInvalid, epochMSecs);
        setDate(row, row.createdAt, v.createdAt, HasCreated, CreatedInvalid, epochMSecs);
        rows.push_back(row);
        if (indexed && !idSlots.empty())
            index(quint32(rows.size() - 1));
    }

    /** Appends `v` unless a voucher with its id is here already; false then. */
    bool appendIfNew(const Voucher &v, EpochMSecs &epochMSecs) {
        if (idSlots.empty() || (rows.size() + 1) * 2 > idSlots.size())
            rebuildIndex(rows.size() + 1);
        const std::size_t mask = idSlots.size() - 1;
        std::size_t at = hashOf(v.id) & mask;
        for (;; at = (at + 1) & mask) {
            const quint32 slot = idSlots[at];
            if (slot == 0)
                break;
            if (idEquals(rows[slot - 1], v.id))
                return false;
        }
        // Into the empty slot the search ended at: the id's hash is worked out once.
        append(v, epochMSecs, false);
        idSlots[at] = quint32(rows.size());
        return true;
    }

    Voucher record(const Row &row) const {
        Voucher v;
        v.id = text(row.text, row.idLength, row.flags & IdWide);
        v.code = text(codeOffset(row), row.codeLength, row.flags & CodeWide);
        if (row.name)
            v.name = names.at(qsizetype(row.name - 1));
        v.timeLimitMinutes = number(row, 0);
        v.authorizedGuestLimit = number(row, 1);
        v.authorizedGuestCount = number(row, 2);
        v.expired = row.flags & Expired;
        v.expiresAt = date(row, row.expiresAt, HasExpiry, ExpiryInvalid);
        v.createdAt = date(row, row.createdAt, HasCreated, CreatedInvalid);
        return v;
    }

    // ---- The look-up by id ----

    /** Puts `row` into the slots unless an earlier row has its id; grows them when half full. */
    void index(quint32 row) const {
        if (rows.size() * 2 > idSlots.size()) {
            rebuildIndex(rows.size());
            return;
        }
        place(row);
    }

    void place(quint32 row) const {
        const std::size_t mask = idSlots.size() - 1;
        for (std::size_t at = idHash(rows[row]) & mask;; at = (at + 1) & mask) {
            const quint32 slot = idSlots[at];
            if (slot == 0) {
                idSlots[at] = row + 1;
                return;
            }
            if (sameId(*this, rows[slot - 1], *this, rows[row]))
                return;
        }
    }

    /**
     * Whether row `a` of `da` and row `b` of `db` (the same data or two lists') hold the same id.
     * An id is kept in one form only, one byte per character exactly when all of them fit, so
     * ids kept in different forms differ.
     */
    static bool sameId(const Data &da, const Row &a, const Data &db, const Row &b) {
        if (a.idLength != b.idLength || (a.flags & IdWide) != (b.flags & IdWide))
            return false;
        const std::size_t bytes = std::size_t(a.idLength) * ((a.flags & IdWide) ? 2 : 1);
        return bytes == 0 || std::memcmp(da.pool.data() + a.text, db.pool.data() + b.text, bytes) == 0;
    }

    /** Makes the slots anew for at least `count` rows (and the rows reserved). */
    void rebuildIndex(std::size_t count) const {
        std::size_t size = 16;
        while (size < std::max(count, reserved) * 2)
            size *= 2;
        idSlots.assign(size, 0);
        for (quint32 row = 0; row < quint32(rows.size()); ++row)
            place(row);
    }

    qsizetype find(QStringView id) const {
        if (rows.empty())
            return -1;
        if (idSlots.empty())
            rebuildIndex(rows.size());
        const std::size_t mask = idSlots.size() - 1;
        for (std::size_t at = hashOf(id) & mask;; at = (at + 1) & mask) {
            const quint32 slot = idSlots[at];
            if (slot == 0)
                return -1;
            if (idEquals(rows[slot - 1], id))
                return qsizetype(slot - 1);
        }
    }
};

// The row the list's description promises.
static_assert(sizeof(VoucherList::Data::Row) == 48);

VoucherList::VoucherList() = default;
VoucherList::VoucherList(const VoucherList &other) = default;
VoucherList::VoucherList(VoucherList &&other) noexcept = default;
VoucherList &VoucherList::operator=(const VoucherList &other) = default;
VoucherList &VoucherList::operator=(VoucherList &&other) noexcept = default;
VoucherList::~VoucherList() = default;

VoucherList::VoucherList(const QList<Voucher> &vouchers) {
    if (vouchers.isEmpty())
        return;
    d = new Data;
    d->rows.reserve(std::size_t(vouchers.size()));
    EpochMSecs epochMSecs;
    for (const Voucher &v : vouchers)
        d->append(v, epochMSecs);
}

VoucherList::VoucherList(std::initializer_list<Voucher> vouchers) : VoucherList(QList<Voucher>(vouchers)) {}

qsizetype VoucherList::size() const { return d ? qsizetype(d->rows.size()) : 0; }

Voucher VoucherList::at(qsizetype i) const {
    Q_ASSERT(i >= 0 && i < size());
    return d->record(d->rows[std::size_t(i)]);
}

Voucher VoucherList::value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : Voucher(); }

QList<Voucher> VoucherList::mid(qsizetype pos, qsizetype length) const {
    const qsizetype n = size();
    const qsizetype from = std::clamp<qsizetype>(pos, 0, n);
    const qsizetype to = length < 0 ? n : std::clamp<qsizetype>(pos + length, from, n);
    QList<Voucher> result;
    result.reserve(to - from);
    for (qsizetype i = from; i < to; ++i)
        result.append(at(i));
    return result;
}

QList<Voucher> VoucherList::toList() const { return mid(0); }

QString VoucherList::idAt(qsizetype i) const {
    const Data::Row &row = d->rows[std::size_t(i)];
    return d->text(row.text, row.idLength, row.flags & IdWide);
}

QString VoucherList::codeAt(qsizetype i) const {
    const Data::Row &row = d->rows[std::size_t(i)];
    return d->text(Data::codeOffset(row), row.codeLength, row.flags & CodeWide);
}

std::optional<QString> VoucherList::nameAt(qsizetype i) const {
    const Data::Row &row = d->rows[std::size_t(i)];
    if (!row.name)
        return std::nullopt;
    return d->names.at(qsizetype(row.name - 1));
}

bool VoucherList::expiredFlagAt(qsizetype i) const { return d->rows[std::size_t(i)].flags & Expired; }

std::optional<qint64> VoucherList::expiresAtMSecs(qsizetype i) const {
    const Data::Row &row = d->rows[std::size_t(i)];
    return Data::msecs(row, row.expiresAt, HasExpiry, ExpiryInvalid);
}

std::optional<qint64> VoucherList::createdAtMSecs(qsizetype i) const {
    const Data::Row &row = d->rows[std::size_t(i)];
    return Data::msecs(row, row.createdAt, HasCreated, CreatedInvalid);
}

bool VoucherList::hasId(qsizetype i, const QString &id) const { return d->idEquals(d->rows[std::size_t(i)], id); }

bool VoucherList::sameId(qsizetype i, const VoucherList &other, qsizetype j) const {
    if (d == other.d && i == j)
        return true;
    return Data::sameId(*d, d->rows[std::size_t(i)], *other.d, other.d->rows[std::size_t(j)]);
}

qsizetype VoucherList::indexOfId(const QString &id) const { return d ? d->find(id) : -1; }

void VoucherList::reserve(qsizetype count) {
    if (!d)
        d = new Data;
    d->rows.reserve(std::size_t(count));
    d->reserved = std::max(d->reserved, std::size_t(count));
}

bool VoucherList::appendIfNew(const Voucher &voucher) {
    if (!d)
        d = new Data;
    EpochMSecs epochMSecs;
    return d->appendIfNew(voucher, epochMSecs);
}

void VoucherList::append(const Voucher &voucher) {
    if (!d)
        d = new Data;
    EpochMSecs epochMSecs;
    d->append(voucher, epochMSecs);
}

void VoucherList::clear() { d.reset(); }

void VoucherList::truncate(qsizetype count) {
    if (count >= size())
        return;
    if (count <= 0) {
        clear();
        return;
    }
    d->rows.resize(std::size_t(count));
    d->idSlots.clear();
}

void VoucherList::keepRows(const std::vector<char> &keep) {
    // The pool keeps the texts of removed rows: a removal is a revoke of a few, and the list is
    // made anew on the next load.
    Data &data = *d;
    std::size_t to = 0;
    for (std::size_t from = 0; from < data.rows.size(); ++from)
        if (keep[from])
            data.rows[to++] = data.rows[from];
    data.rows.resize(to);
    data.idSlots.clear();
    if (data.rows.empty())
        d.reset();
}

void VoucherList::permute(const std::vector<int> &order) {
    Q_ASSERT(order.size() == std::size_t(size()));
    if (order.empty())
        return;
    std::vector<Data::Row> &rows = d->rows;
    // Position k takes the row at order[k]: each cycle of the permutation by swaps, in place.
    std::vector<bool> placed(order.size(), false);
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        std::size_t at = start;
        while (true) {
            placed[at] = true;
            const std::size_t from = std::size_t(order[at]);
            if (from == start)
                break;
            std::swap(rows[at], rows[from]);
            at = from;
        }
    }
    d->idSlots.clear();
}

bool operator==(const VoucherList &a, const VoucherList &b) {
    if (a.d == b.d)
        return true;
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (!a.sameId(i, b, i) || a.codeAt(i) != b.codeAt(i))
            return false;
    return true;
}
