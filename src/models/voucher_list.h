#pragma once

#include "models/voucher.h"

#include <QList>
#include <QSharedDataPointer>
#include <QString>

#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

/**
 * A site's vouchers, kept compactly: a site may hold ten thousand of them, and as `Voucher`
 * records with their own texts they would take some 330 bytes each. Here a voucher is a row of
 * 48 bytes; its id and code sit in one text pool (one byte per character where the text allows),
 * and a name that many vouchers share is kept once.
 *
 * Reading a voucher (`at`, iteration) makes a `Voucher` record; the hot loops of a long list read
 * single fields instead (`idAt`, `expiresAtMSecs`, ...), which make nothing. Copies share the data
 * until one of them is changed. The look-up by id is indexed on its first use; like every const
 * use of a list that is shared with another thread, it must not run on two threads at once.
 */
class VoucherList {
  public:
    VoucherList();
    VoucherList(const QList<Voucher> &vouchers);
    VoucherList(std::initializer_list<Voucher> vouchers);
    VoucherList(const VoucherList &other);
    VoucherList(VoucherList &&other) noexcept;
    VoucherList &operator=(const VoucherList &other);
    VoucherList &operator=(VoucherList &&other) noexcept;
    ~VoucherList();

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }

    /** The voucher at `i` as a record (0 <= i < size()). */
    Voucher at(qsizetype i) const;
    Voucher operator[](qsizetype i) const { return at(i); }
    /** The voucher at `i`, or an empty record out of range. */
    Voucher value(qsizetype i) const;
    Voucher first() const { return at(0); }
    Voucher last() const { return at(size() - 1); }
    /** Records of `length` vouchers from `pos` (all the rest with -1), as QList::mid counts them. */
    QList<Voucher> mid(qsizetype pos, qsizetype length = -1) const;
    QList<Voucher> toList() const;

    // Single fields of the voucher at `i`, without making its record.
    QString idAt(qsizetype i) const;
    QString codeAt(qsizetype i) const;
    /** The name as the record has it (absent, or the very text). */
    std::optional<QString> nameAt(qsizetype i) const;
    /** The controller's own "expired" flag. */
    bool expiredFlagAt(qsizetype i) const;
    /** The expiry as milliseconds since the epoch; absent without one (or with an invalid one). */
    std::optional<qint64> expiresAtMSecs(qsizetype i) const;
    std::optional<qint64> createdAtMSecs(qsizetype i) const;
    /** Whether the voucher at `i` has the id `id` (compared without making a text). */
    bool hasId(qsizetype i, const QString &id) const;
    /** Whether the vouchers at `i` here and at `j` in `other` have the same id. */
    bool sameId(qsizetype i, const VoucherList &other, qsizetype j) const;
    /** Position of the first voucher with this id, -1 when none has it. */
    qsizetype indexOfId(const QString &id) const;

    void reserve(qsizetype count);
    void append(const Voucher &voucher);
    /** Appends the voucher unless one with its id is in the list already; whether it did. */
    bool appendIfNew(const Voucher &voucher);
    VoucherList &operator<<(const Voucher &voucher) {
        append(voucher);
        return *this;
    }
    void clear();
    /** Keeps the first `count` vouchers. */
    void truncate(qsizetype count);
    /** Removes the vouchers for which `remove(voucher record)` holds; returns how many. */
    template <class Remove> qsizetype removeIf(Remove remove);
    /** Reorders the list: position k takes the voucher that was at `order[k]` (a permutation). */
    void permute(const std::vector<int> &order);

    bool isSharedWith(const VoucherList &other) const { return d == other.d; }
    /** Element by element, as `Voucher` compares: by id and code. */
    friend bool operator==(const VoucherList &a, const VoucherList &b);
    friend bool operator!=(const VoucherList &a, const VoucherList &b) { return !(a == b); }

    /** Iterates the vouchers as records (made one at a time). */
    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Voucher;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Voucher;

        const_iterator() = default;
        const_iterator(const VoucherList *list, qsizetype at) : m_list(list), m_at(at) {}
        Voucher operator*() const { return m_list->at(m_at); }
        Voucher operator[](qsizetype n) const { return m_list->at(m_at + n); }
        const_iterator &operator++() { return ++m_at, *this; }
        const_iterator operator++(int) { return {m_list, m_at++}; }
        const_iterator &operator--() { return --m_at, *this; }
        const_iterator operator--(int) { return {m_list, m_at--}; }
        const_iterator &operator+=(qsizetype n) { return m_at += n, *this; }
        const_iterator &operator-=(qsizetype n) { return m_at -= n, *this; }
        friend const_iterator operator+(const_iterator it, qsizetype n) { return it += n; }
        friend const_iterator operator+(qsizetype n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, qsizetype n) { return it -= n; }
        friend qsizetype operator-(const const_iterator &a, const const_iterator &b) { return a.m_at - b.m_at; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_at == b.m_at; }
        friend bool operator!=(const const_iterator &a, const const_iterator &b) { return a.m_at != b.m_at; }
        friend bool operator<(const const_iterator &a, const const_iterator &b) { return a.m_at < b.m_at; }
        friend bool operator>(const const_iterator &a, const const_iterator &b) { return a.m_at > b.m_at; }
        friend bool operator<=(const const_iterator &a, const const_iterator &b) { return a.m_at <= b.m_at; }
        friend bool operator>=(const const_iterator &a, const const_iterator &b) { return a.m_at >= b.m_at; }

      private:
        const VoucherList *m_list = nullptr;
        qsizetype m_at = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    struct Data;

  private:
    /** Keeps the rows for which `keep[row]` holds, in their order. */
    void keepRows(const std::vector<char> &keep);

    QSharedDataPointer<Data> d;
};
Q_DECLARE_METATYPE(VoucherList)

template <class Remove> qsizetype VoucherList::removeIf(Remove remove) {
    const qsizetype n = size();
    std::vector<char> keep(std::size_t(n), 1);
    qsizetype removed = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (remove(at(i))) {
            keep[std::size_t(i)] = 0;
            ++removed;
        }
    if (removed > 0)
        keepRows(keep);
    return removed;
}
