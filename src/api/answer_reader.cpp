// Controller answers read with simdjson's on-demand API straight into records.
//
// Every value of an answer is visited once: the members a record reads are taken, every other
// value is still checked (strings unescaped, numbers and literals against the JSON grammar,
// nesting counted), so an answer is accepted exactly when json::read accepts it. Whenever
// something is wrong the reader gives up and lets json::read report the text, so the failure is
// the same FormatException, with the same message, as that of every other JSON value.
//
// simdjson builds its on-demand code only for what the compile flags allow (on a plain x86-64
// build, its portable implementation), while the first stage, which indexes the structure of the
// whole answer, is chosen at run time for the machine (AVX-512 or AVX2 where there is one). The
// reader scans keys, texts and numbers itself, so what the on-demand code does here is mostly the
// walk over that index: this file built for AVX2 measured no faster.
#include "api/answer_reader_p.h"

#include "models/format_exception.h"
#include "models/json_reader.h"


#include <simdjson.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <locale.h>
#include <atomic>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace answer {

namespace od = simdjson::ondemand;
using detail::Member;

namespace {

/** Something in the answer that json::read would refuse; the reader stops at once. */
struct Malformed {
    simdjson::error_code code;
};

template <typename T> T take(simdjson::simdjson_result<T> &&result) {
    T value;
    if (const auto error = std::move(result).get(value))
        throw Malformed{error};
    return value;
}

// ---- Scalars --------------------------------------------------------------------------------------

/** A scalar's token without the white space that simdjson leaves behind it. */
std::string_view token(od::value &value) {
    std::string_view t = value.raw_json_token();
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/**
 * The end of a string's text that starts at `p` in the reader's buffer: its first quote or
 * backslash (the text of a string without escapes ends at the first quote). Sets `ascii` to
 * whether the bytes before it are all ASCII. Reads up to 15 bytes past that end, which the
 * buffer's zero padding allows; the parser has checked that every string is closed.
 */
const char *textEnd(const char *p, bool &ascii) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    unsigned highBits = 0;
    for (;; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const unsigned special = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash))));
        // A byte's top bit is set exactly when it is not ASCII.
        const unsigned high = unsigned(_mm_movemask_epi8(chunk));
        if (special) {
            const unsigned before = (special & (0u - special)) - 1; // the bytes before the first one
            ascii = (highBits | (high & before)) == 0;
            return p + __builtin_ctz(special);
        }
        highBits |= high;
    }
#else
    bool high = false;
    for (; *p != '"' && *p != '\\'; ++p)
        high = high || static_cast<unsigned char>(*p) >= 0x80;
    ascii = !high;
    return p;
#endif
}

locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

/** The numbers that number() does not read itself. */
Q_NEVER_INLINE void otherNumber(std::string_view t, Member &m);

/**
 * Reads a number token into `m` as json::read stores it: an integer as a signed (negative) or
 * unsigned value, an integer beyond 64 bits and any other number as a double; a double beyond its
 * range is an error there too.
 */
Q_ALWAYS_INLINE void number(std::string_view t, Member &m) {
    // The common case here: a non-negative integer of up to 18 digits without a leading zero, or 0.
    if ((!t.empty() && t.size() <= 18 && t.front() >= '1' && t.front() <= '9') || t == "0") {
        quint64 v = 0;
        std::size_t i = 0;
        for (; i < t.size() && isDigit(t[i]); ++i)
            v = v * 10 + quint64(t[i] - '0');
        if (i == t.size()) {
            m.kind = Member::unsignedInteger;
            m.number.unsignedInteger = v;
            return;
        }
    }
    otherNumber(t, m);
}

void otherNumber(std::string_view t, Member &m) {
    const char *p = t.data();
    const char *const end = p + t.size();
    if (p != end && *p == '-')
        ++p;
    if (p == end)
        throw Malformed{simdjson::NUMBER_ERROR};
    if (*p == '0') {
        ++p;
    } else if (isDigit(*p)) {
        while (p != end && isDigit(*p))
            ++p;
    } else {
        throw Malformed{simdjson::NUMBER_ERROR};
    }
    bool integral = true;
    if (p != end && *p == '.') {
        integral = false;
        ++p;
        if (p == end || !isDigit(*p))
            throw Malformed{simdjson::NUMBER_ERROR};
        while (p != end && isDigit(*p))
            ++p;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        integral = false;
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        if (p == end || !isDigit(*p))
            throw Malformed{simdjson::NUMBER_ERROR};
        while (p != end && isDigit(*p))
            ++p;
    }
    if (p != end)
        throw Malformed{simdjson::NUMBER_ERROR};

    if (integral) {
        if (t.front() == '-') {
            if (std::from_chars(t.data(), end, m.number.integer).ec == std::errc()) {
                m.kind = Member::integer;
                return;
            }
        } else if (std::from_chars(t.data(), end, m.number.unsignedInteger).ec == std::errc()) {
            m.kind = Member::unsignedInteger;
            return;
        }
    }
    const std::string text(t);
    const double v = strtod_l(text.c_str(), nullptr, cLocale());
    if (!std::isfinite(v))
        throw Malformed{simdjson::NUMBER_ERROR};
    m.kind = Member::real;
    m.number.real = v;
}

// ---- Members and their text forms ---------------------------------------------------------------

QString utf8Text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

Json asJson(const Member &m) {
    switch (m.kind) {
    case Member::string:
        return Json(std::string(m.text));
    case Member::boolean:
        return Json(m.flag);
    case Member::integer:
        return Json(m.number.integer);
    case Member::unsignedInteger:
        return Json(m.number.unsignedInteger);
    case Member::real:
        return Json(m.number.real);
    case Member::container:
        return *m.nested;
    case Member::absent:
    case Member::null:
        break;
    }
    return Json();
}

/** json::text of the member: a string as it is, null and absent as "", anything else as JSON. */
QString text(const Member &m) {
    switch (m.kind) {
    case Member::string:
        // ASCII is the same in Latin-1, which Qt widens without decoding.
        return m.ascii ? QString::fromLatin1(m.text.data(), qsizetype(m.text.size())) : utf8Text(m.text);
    case Member::absent:
    case Member::null:
        return QString();
    case Member::boolean:
        return m.flag ? QStringLiteral("true") : QStringLiteral("false");
    case Member::integer:
        return QString::number(m.number.integer);
    case Member::unsignedInteger:
        return QString::number(m.number.unsignedInteger);
    case Member::real:
    case Member::container:
        return json::text(asJson(m));
    }
    return QString();
}

bool present(const Member &m) { return m.kind != Member::absent && m.kind != Member::null; }

std::optional<QString> optText(const Member &m) {
    if (!present(m))
        return std::nullopt;
    return text(m);
}

bool isTrue(const Member &m) { return m.kind == Member::boolean && m.flag; }
bool isFalse(const Member &m) { return m.kind == Member::boolean && !m.flag; }

/** The integer rule (json::integerAt), with plain digits read without making a string. */
std::optional<qint64> integer(const Member &m) {
    if (m.kind == Member::absent)
        return std::nullopt;
    if (m.kind == Member::integer)
        return m.number.integer;
    if (m.kind == Member::unsignedInteger) // as json::read's value converts it
        return qint64(m.number.unsignedInteger);
    if (m.kind == Member::string && !m.text.empty() && m.text.size() <= 18) {
        qint64 v = 0;
        bool digits = true;
        for (const char c : m.text) {
            if (!isDigit(c)) {
                digits = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (digits)
            return v;
    }
    return json::integer(asJson(m));
}

/**
 * Milliseconds since the epoch of a UTC date and time that QDate and QTime accept (years 1 to
 * 9999 here); absent otherwise.
 */
std::optional<qint64> utcMSecs(int year, int month, int day, int hour, int minute, int second) {
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static constexpr int daysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (day > monthDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::nullopt;
    // Days from 1970-01-01 in the proleptic Gregorian calendar: those of the years before this one
    // (with their leap days) since 0001-01-01, less the 719,162 days from then to 1970.
    const qint64 before = year - 1;
    const qint64 days = before * 365 + before / 4 - before / 100 + before / 400 - 719162 +
                        daysBeforeMonth[month - 1] + (month > 2 && leap ? 1 : 0) + day - 1;
    return ((days * 24 + hour) * 60 + minute) * qint64(60000) + second * qint64(1000);
}

/** The instant of milliseconds since the epoch, in UTC. */
std::optional<QDateTime> utcInstant(qint64 msecs) {
    // Setting the instant of a UTC date and time keeps it in UTC: a copy of one made once spares
    // choosing the zone for every date (the result is the one fromMSecsSinceEpoch gives).
    static const QDateTime utc = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    std::optional<QDateTime> instant(std::in_place, utc);
    instant->setMSecsSinceEpoch(msecs);
    return instant;
}

/**
 * The date rule (json::dateAt) as a UTC instant, as records keep it, with the form controllers
 * send ("2024-05-01T10:00:00Z") read without making a string.
 */
std::optional<QDateTime> date(const Member &m) {
    if (!present(m))
        return std::nullopt;
    const std::string_view s = m.text;
    if (m.kind == Member::string && s.size() == 20 && s[4] == '-' && s[7] == '-' && s[10] == 'T' &&
        s[13] == ':' && s[16] == ':' && s[19] == 'Z') {
        // Two digits from `at` as a number, or -1.
        const auto two = [&](std::size_t at) {
            const unsigned high = unsigned(s[at] - '0'), low = unsigned(s[at + 1] - '0');
            return high <= 9 && low <= 9 ? int(high * 10 + low) : -1;
        };
        const int century = two(0), year = two(2), month = two(5), day = two(8);
        const int hour = two(11), minute = two(14), second = two(17);
        if ((century | year | month | day | hour | minute | second) >= 0) {
            if (const auto msecs = utcMSecs(century * 100 + year, month, day, hour, minute, second))
                return utcInstant(*msecs);
        }
    }
    if (auto parsed = json::parseDate(text(m)))
        return parsed->toUTC();
    return std::nullopt;
}

// ---- Walking the answer -----------------------------------------------------------------------------

/** The keys that a record reads, in the order of its member array. */
template <std::size_t N> using Keys = std::array<std::string_view, N>;

/**
 * A member's key. Most keys hold neither an escape nor a control character: they are read where
 * they stand in the answer (whose UTF-8 the parser has checked) instead of being copied out, and
 * `inBuffer` is set; the parser unescapes (and checks) any other key.
 */
std::string_view keyText(od::field &field, bool &inBuffer) {
    inBuffer = false;
    const char *const start = field.key().raw();
    const char *p = start;
#if defined(__SSE2__)
    // Sixteen bytes at a time up to the first quote, backslash or control character. Reading
    // past the key is safe: the answer is followed by the parser's padding of zero bytes.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (;;) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, lastControl), chunk);
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)), control);
        if (const unsigned mask = unsigned(_mm_movemask_epi8(special))) {
            p += __builtin_ctz(mask);
            break;
        }
        p += 16;
    }
    if (*p != '"')
        return take(field.unescaped_key());
#else
    while (*p != '"') {
        if (*p == '\\' || static_cast<unsigned char>(*p) < 0x20)
            return take(field.unescaped_key());
        ++p;
    }
#endif
    inBuffer = true;
    return std::string_view(start, size_t(p - start));
}

/**
 * Finds the keys of a list's objects among a record's keys. Every key met without an escape (the
 * record's own, and the others as they come, up to a bound) is kept with its closing quote, and
 * remembers the key that followed it the last time. The objects of a list mostly give their keys
 * in one order, so most keys are recognised by one comparison of their bytes in the answer with
 * the key expected there. Any other key is found by its text: a table look-up by its length and
 * three of its characters, then a comparison.
 */
template <std::size_t N> class KeyOrder {
    static_assert(N < 128, "a record's index is kept in a byte");

  public:
    /** Where the walk of an object stands: the key read last (at first, the object's start). */
    using Cursor = quint8;
    static constexpr Cursor objectStart = 0;

    explicit KeyOrder(const Keys<N> &keys) : m_keys(keys) {
        m_slots.fill(none);
        for (std::size_t i = 0; i < N; ++i) {
            if (keep(keys[i], int(i)) == none)
                m_unkeptKeys = true;
        }
    }

    /** The index of the key of `field` among the record's keys, or -1; moves `at` past it. */
    int indexOf(od::field &field, Cursor &at) {
        Entry &last = m_entries[at];
        if (last.next != none && startsWith(field.key().raw(), m_entries[last.next])) {
            at = last.next;
            return m_entries[at].index;
        }
        bool inBuffer = false;
        const std::string_view name = keyText(field, inBuffer);
        Cursor found = find(name);
        int index = found != none ? m_entries[found].index : -1;
        if (found == none) {
            if (m_unkeptKeys)
                index = linear(name);
            // An escaped key is not kept: its bytes in the answer are not its text.
            if (inBuffer)
                found = keep(name, index);
        }
        last.next = found;
        at = found != none ? found : afterUnkept;
        return index;
    }

  private:
    static constexpr std::size_t maxLength = 32; // of a kept key with its quote
    static constexpr std::size_t capacity = 32;
    static constexpr std::size_t slotCount = 64; // more than `capacity`: a look-up ends at a free slot
    static constexpr Cursor none = 0xFF;
    static constexpr Cursor afterUnkept = 1; // where the walk stands after a key that is not kept

    struct alignas(16) Entry {
        char bytes[maxLength] = {}; // the key and its closing quote, then zero bytes
        quint8 length = 0;          // of the key with its quote
        qint8 index = -1;           // among the record's keys
        Cursor next = none;         // the key that followed it the last time
    };

    static std::size_t slotOf(std::string_view k) {
        if (k.empty())
            return 0;
        const auto at = [&](std::size_t i) { return std::size_t(static_cast<unsigned char>(k[i])); };
        // No two keys of any record here share a slot; a key kept later may take the next free one.
        return (k.size() * 13 + at(0) * 3 + at(k.size() - 1) * 5 + at(k.size() > 1 ? k.size() - 2 : 0) * 11) &
               (slotCount - 1);
    }

    /** Whether the key at `raw` (just past its opening quote) is the entry's. */
    static bool startsWith(const char *raw, const Entry &entry) {
#if defined(__SSE2__)
        // The 32 bytes from the key's start may be read: it lies in the reader's buffer, which ends
        // in zero padding. The entry's bytes hold no backslash, so its quote ends the key.
        const auto *a = reinterpret_cast<const __m128i *>(raw);
        const auto *b = reinterpret_cast<const __m128i *>(entry.bytes);
        const unsigned low =
            unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(a), _mm_load_si128(b))));
        const unsigned high =
            unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(a + 1), _mm_load_si128(b + 1))));
        const quint64 wanted = (quint64(1) << entry.length) - 1;
        return ((low | high << 16) & wanted) == wanted;
#else
        return std::memcmp(raw, entry.bytes, entry.length) == 0;
#endif
    }

    Cursor find(std::string_view name) const {
        for (std::size_t slot = slotOf(name);; slot = (slot + 1) & (slotCount - 1)) {
            const Cursor e = m_slots[slot];
            if (e == none)
                return none;
            const Entry &entry = m_entries[e];
            if (entry.length == name.size() + 1 && std::memcmp(entry.bytes, name.data(), name.size()) == 0)
                return e;
        }
    }

    /** Keeps a key without escapes; none when it is too long or there is no more room. */
    Cursor keep(std::string_view name, int index) {
        if (name.size() + 1 > maxLength || m_count == capacity)
            return none;
        const Cursor e = Cursor(m_count++);
        Entry &entry = m_entries[e];
        std::memcpy(entry.bytes, name.data(), name.size());
        entry.bytes[name.size()] = '"';
        entry.length = quint8(name.size() + 1);
        entry.index = qint8(index);
        std::size_t slot = slotOf(name);
        while (m_slots[slot] != none)
            slot = (slot + 1) & (slotCount - 1);
        m_slots[slot] = e;
        return e;
    }

    int linear(std::string_view key) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (m_keys[i] == key)
                return int(i);
        }
        return -1;
    }

    const Keys<N> &m_keys;
    // The first two entries are the walk's places without a key: an object's start, and after a
    // key that is not kept.
    std::array<Entry, capacity> m_entries{};
    std::size_t m_count = 2;
    std::array<Cursor, slotCount> m_slots;
    bool m_unkeptKeys = false; // a record's key too long to keep
};

/** Nesting of a value as json::read counts it: a scalar 0, an empty array or object 1. */
int nesting(const Json &value) {
    if (!value.is_structured())
        return 0;
    int deepest = 0;
    for (const Json &element : value)
        deepest = std::max(deepest, nesting(element));
    return deepest + 1;
}

/**
 * One answer in this thread's parser. Depths count arrays and objects from the root (1) as
 * json::read does; `depth` arguments are the depth of the array or object holding the value.
 */
class Reader {
  public:
    explicit Reader(QByteArrayView utf8) {
        // json::read skips a byte order mark at the start; simdjson does not.
        if (utf8.startsWith("\xEF\xBB\xBF"))
            utf8 = utf8.sliced(3);
        // json::read takes a zero byte where a token may start for the end of the text, and refuses
        // one inside a string, which the cut leaves unterminated: read up to it.
        if (const void *zero = std::memchr(utf8.data(), 0, size_t(utf8.size())))
            utf8 = utf8.first(static_cast<const char *>(zero) - utf8.data());
        const size_t size = size_t(utf8.size());
        // One parser and buffer are kept from answer to answer (their size follows the largest
        // answer read, a few megabytes for a page of vouchers) until releaseKeptMemory(). An answer
        // read while they are busy on another thread, or a rare huge one, gets its own for the time
        // of the reading.
        Scratch &scratch = sharedScratch();
        const bool own = size > keptCapacity || !m_claim.take();
        od::parser *parser = &scratch.parser;
        if (own) {
            m_ownParser = std::make_unique<od::parser>();
            parser = m_ownParser.get();
        }
        const size_t needed = size + simdjson::SIMDJSON_PADDING;
        char *buffer = nullptr;
        if (own) {
            m_ownBuffer.reset(new char[needed]);
            buffer = m_ownBuffer.get();
        } else {
            // Pages of one list differ by a few bytes: what is kept grows with some room, so that
            // each slightly longer page does not make it anew (for a moment beside the old one).
            if (scratch.capacity < needed) {
                scratch.buffer.reset();
                scratch.capacity = needed + needed / 8;
                scratch.buffer.reset(new char[scratch.capacity]);
            }
            if (scratch.parser.capacity() < size)
                (void)scratch.parser.allocate(size + size / 8);
            buffer = scratch.buffer.get();
        }
        std::memcpy(buffer, utf8.data(), size);
        std::memset(buffer + size, 0, simdjson::SIMDJSON_PADDING);
        m_doc = take(parser->iterate(simdjson::padded_string_view(buffer, size, needed)));
    }

    od::document &doc() { return m_doc; }

    /** The root's kind; a scalar root is left to the caller. */
    od::json_type rootType() { return take(m_doc.type()); }

    /** Fails unless the root value was the whole text. */
    void expectEnd() {
        const char *rest = nullptr;
        if (m_doc.current_location().get(rest) != simdjson::OUT_OF_BOUNDS)
            throw Malformed{simdjson::TRAILING_CONTENT};
    }

    static void enter(int depth) {
        if (depth > json::maxDepth)
            throw Malformed{simdjson::DEPTH_ERROR};
    }

    /** Checks a value that no record reads. */
    static void skip(od::value value, int depth) {
        switch (take(value.type())) {
        case od::json_type::object: {
            enter(depth + 1);
            od::object object = take(value.get_object());
            for (auto result : object) {
                od::field field = take(std::move(result));
                (void)take(field.unescaped_key());
                skip(field.value(), depth + 1);
            }
            break;
        }
        case od::json_type::array: {
            enter(depth + 1);
            od::array array = take(value.get_array());
            for (auto element : array)
                skip(take(std::move(element)), depth + 1);
            break;
        }
        case od::json_type::string:
            (void)take(value.get_string());
            break;
        case od::json_type::number: {
            Member ignored;
            number(token(value), ignored);
            break;
        }
        case od::json_type::boolean: {
            const std::string_view t = token(value);
            if (t != "true" && t != "false")
                throw Malformed{simdjson::T_ATOM_ERROR};
            break;
        }
        case od::json_type::null:
            if (token(value) != "null")
                throw Malformed{simdjson::N_ATOM_ERROR};
            break;
        }
    }

    /** Reads a member's value, replacing what an earlier member of the same key gave. */
    static void read(od::value &value, int depth, Member &m) { read(value, take(value.type()), depth, m); }

    /**
     * The same for a value whose type the caller has looked at. Made in its caller's loop: what
     * is rare (escapes, numbers other than plain integers, nested values) is done out of line.
     */
    static Q_ALWAYS_INLINE void read(od::value &value, od::json_type type, int depth, Member &m) {
        m.kind = Member::absent;
        m.ascii = false;
        m.text = {};
        m.nested.reset();
        switch (type) {
        case od::json_type::string: {
            // Most strings hold no escape: their text is where it stands in the answer, up to the
            // first quote. The parser has checked its UTF-8 and that it holds no control character.
            // The value is taken either way: one left untaken lets a stray colon after it pass.
            m.kind = Member::string;
            const char *const start = value.raw_json_token().data() + 1;
            bool ascii = false;
            const char *const end = textEnd(start, ascii);
            if (*end == '"') {
                (void)take(value.get_raw_json_string());
                m.text = std::string_view(start, size_t(end - start));
                m.ascii = ascii;
            } else {
                m.text = unescaped(value);
            }
            break;
        }
        case od::json_type::number:
            number(token(value), m);
            break;
        case od::json_type::boolean: {
            const std::string_view t = token(value);
            if (t != "true" && t != "false")
                throw Malformed{simdjson::T_ATOM_ERROR};
            m.kind = Member::boolean;
            m.flag = t == "true";
            break;
        }
        case od::json_type::null:
            if (token(value) != "null")
                throw Malformed{simdjson::N_ATOM_ERROR};
            m.kind = Member::null;
            break;
        case od::json_type::object:
        case od::json_type::array:
            // Rare in a member that a record reads: its text form is json::read's compact JSON.
            readNested(value, depth, m);
            break;
        }
    }

    /** A string's text with its escapes undone (and checked). */
    static Q_NEVER_INLINE std::string_view unescaped(od::value &value) { return take(value.get_string()); }

    static Q_NEVER_INLINE void readNested(od::value &value, int depth, Member &m) {
        m.kind = Member::container;
        m.nested = std::make_unique<Json>(nested(value, depth));
    }

    /** An array or object value as json::read gives it, its nesting counted from the root. */
    static Json nested(od::value &value, int depth) {
        std::string_view raw;
        if (take(value.type()) == od::json_type::object)
            raw = take(take(value.get_object()).raw_json());
        else
            raw = take(take(value.get_array()).raw_json());
        Json parsed;
        try {
            parsed = json::read(raw);
        } catch (const FormatException &) {
            throw Malformed{simdjson::TAPE_ERROR};
        }
        if (depth + nesting(parsed) > json::maxDepth)
            throw Malformed{simdjson::DEPTH_ERROR};
        return parsed;
    }

    /** Reads the members of an object at `depth` whose keys are in `keys`, and checks the rest. */
    template <std::size_t N>
    static void readObject(od::object object, int depth, KeyOrder<N> &keys, std::array<Member, N> &members) {
        enter(depth);
        // A scalar of a key that no record reads is read into `ignored`: reading checks it as
        // skip() does, and the reader takes one way for every scalar.
        Member ignored;
        typename KeyOrder<N>::Cursor at = KeyOrder<N>::objectStart;
        for (auto result : object) {
            od::field field = take(std::move(result));
            const int index = keys.indexOf(field, at);
            od::value &value = field.value();
            const od::json_type type = take(value.type());
            if (index < 0 && (type == od::json_type::object || type == od::json_type::array))
                skip(value, depth);
            else
                read(value, type, depth, index >= 0 ? members[size_t(index)] : ignored);
        }
    }

    /**
     * Reads the elements of a list at `depth`: each object's members go to `onRecord`, other
     * values are checked and dropped. Returns whether the list held any value at all.
     */
    template <std::size_t N, typename OnRecord>
    static bool readList(od::array list, int depth, const Keys<N> &keys, OnRecord &&onRecord) {
        enter(depth);
        KeyOrder<N> order(keys);
        bool any = false;
        for (auto result : list) {
            any = true;
            od::value element = take(std::move(result));
            if (take(element.type()) != od::json_type::object) {
                skip(element, depth);
                continue;
            }
            std::array<Member, N> members;
            readObject(take(element.get_object()), depth + 1, order, members);
            onRecord(members);
        }
        return any;
    }

    /** Gives back the kept parser and buffer unless a reader holds them. */
    static void releaseKept() {
        Claim claim;
        if (!claim.take())
            return;
        Scratch &scratch = sharedScratch();
        scratch.parser = od::parser();
        scratch.buffer.reset();
        scratch.capacity = 0;
    }

  private:
    struct Scratch {
        od::parser parser;
        std::unique_ptr<char[]> buffer;
        size_t capacity = 0;
    };
    static Scratch &sharedScratch() {
        static Scratch scratch;
        return scratch;
    }
    static constexpr size_t keptCapacity = size_t(8) << 20;

    /** The shared scratch taken by one reader at a time; given back after the document is gone. */
    class Claim {
      public:
        Claim() = default;
        Claim(const Claim &) = delete;
        Claim &operator=(const Claim &) = delete;
        ~Claim() {
            if (m_taken)
                busy().clear(std::memory_order_release);
        }
        bool take() {
            m_taken = !busy().test_and_set(std::memory_order_acquire);
            return m_taken;
        }

      private:
        static std::atomic_flag &busy() {
            static std::atomic_flag flag = ATOMIC_FLAG_INIT;
            return flag;
        }
        bool m_taken = false;
    };

    // Declared first, so that it is given back last.
    Claim m_claim;
    std::unique_ptr<od::parser> m_ownParser;
    std::unique_ptr<char[]> m_ownBuffer;
    od::document m_doc;
};

/** Runs a reader; whatever it finds wrong is reported by json::read in its own words. */
template <typename Read> auto guarded(QByteArrayView utf8, Read &&read) -> decltype(read()) {
    try {
        return read();
    } catch (const Malformed &malformed) {
        (void)json::read(std::string_view(utf8.data(), size_t(utf8.size())));
        // Not reached while both readers accept the same texts.
        throw FormatException(QStringLiteral("Unreadable JSON: %1")
                                  .arg(QString::fromUtf8(simdjson::error_message(malformed.code))));
    }
}

/**
 * The records of a list answer: a bare array, or the list member of an object ("data", else
 * "vouchers", else the first member in the object's order that is an array; json::read keeps a
 * repeated key at its first place with its last value). Everything else is checked. With
 * `requireObjects`, a non-empty list without a single object throws FormatException.
 *
 * With `restart`, the records of an array member "data" are read as soon as it comes, in one pass
 * over the answer, which is right unless a later "data" takes its place: then `restart` is called
 * to drop the records given so far, and the list is read again in a second pass.
 */
template <std::size_t N, typename OnRecord>
void readListAnswer(QByteArrayView utf8, const Keys<N> &keys, bool requireObjects, OnRecord &&onRecord,
                    std::optional<qint64> *totalCount = nullptr, const std::function<void()> &restart = {}) {
    guarded(utf8, [&] {
        Reader reader(utf8);
        bool any = false;
        bool objects = false;
        const auto record = [&](std::array<Member, N> &members) {
            objects = true;
            onRecord(members);
        };
        switch (reader.rootType()) {
        case od::json_type::array:
            any = Reader::readList(take(reader.doc().get_array()), 1, keys, record);
            reader.expectEnd();
            break;
        case od::json_type::object: {
            // First pass: which member holds the list (arrays are only passed over), the total, and
            // a check of every other value.
            struct Key {
                std::string name;
                int last;
                bool array;
            };
            std::vector<Key> seen;
            int index = 0;
            bool arrays = false;
            int readEarly = -1; // the member whose records were read in this pass
            od::object root = take(reader.doc().get_object());
            Reader::enter(1);
            for (auto result : root) {
                od::field field = take(std::move(result));
                const std::string_view name = take(field.unescaped_key());
                od::value value = field.value();
                const bool array = take(value.type()) == od::json_type::array;
                arrays = arrays || array;
                const auto it = std::find_if(seen.begin(), seen.end(), [&](const Key &k) { return k.name == name; });
                if (totalCount && name == "totalCount") {
                    // Read now: the second pass writes its strings over this pass's.
                    Member total;
                    Reader::read(value, 1, total);
                    *totalCount = integer(total);
                } else if (!array) {
                    Reader::skip(value, 1);
                } else if (restart && readEarly < 0 && it == seen.end() && name == "data") {
                    readEarly = index;
                    any = Reader::readList(take(value.get_array()), 2, keys, record);
                } else if (restart) {
                    // Checked now, as there may be no second pass.
                    Reader::skip(value, 1);
                }
                if (it == seen.end())
                    seen.push_back({std::string(name), index, array});
                else
                    *it = {it->name, index, array};
                ++index;
            }
            reader.expectEnd();
            if (!arrays)
                break;
            int list = -1;
            for (const char *preferred : {"data", "vouchers"}) {
                const auto it = std::find_if(seen.begin(), seen.end(),
                                             [&](const Key &k) { return k.name == preferred && k.array; });
                if (it != seen.end()) {
                    list = it->last;
                    break;
                }
            }
            if (list < 0) {
                const auto it = std::find_if(seen.begin(), seen.end(), [](const Key &k) { return k.array; });
                if (it != seen.end())
                    list = it->last;
            }
            if (readEarly >= 0) {
                if (list == readEarly)
                    break;
                restart();
                any = false;
                objects = false;
            }
            // Second pass: the list's records, and a check of every other array.
            reader.doc().rewind();
            root = take(reader.doc().get_object());
            index = 0;
            for (auto result : root) {
                od::field field = take(std::move(result));
                od::value value = field.value();
                if (index == list)
                    any = Reader::readList(take(value.get_array()), 2, keys, record);
                else if (take(value.type()) == od::json_type::array)
                    Reader::skip(value, 1);
                ++index;
            }
            break;
        }
        default:
            // A bare number, text or literal holds no list; json::read checks it.
            (void)json::read(std::string_view(utf8.data(), size_t(utf8.size())));
            break;
        }
        if (requireObjects && any && !objects)
            throw FormatException(QStringLiteral("The answer's list holds no objects"));
    });
}

/** The members of a root object; absent for any other root (which json::read checks). */
template <std::size_t N>
std::optional<std::array<Member, N>> readRootObject(Reader &reader, QByteArrayView utf8, const Keys<N> &keys) {
    if (reader.rootType() != od::json_type::object) {
        if (reader.rootType() == od::json_type::array) {
            Reader::skip(take(reader.doc().get_value()), 0);
            reader.expectEnd();
        } else {
            (void)json::read(std::string_view(utf8.data(), size_t(utf8.size())));
        }
        return std::nullopt;
    }
    std::array<Member, N> members;
    KeyOrder<N> order(keys);
    Reader::readObject(take(reader.doc().get_object()), 1, order, members);
    reader.expectEnd();
    return members;
}

std::optional<QString> textMember(QByteArrayView utf8, std::string_view key) {
    return guarded(utf8, [&]() -> std::optional<QString> {
        Reader reader(utf8);
        const auto members = readRootObject(reader, utf8, Keys<1>{key});
        return members ? optText((*members)[0]) : std::nullopt;
    });
}

// ---- Records ----------------------------------------------------------------------------------------

constexpr Keys<detail::voucherKeyCount> voucherKeys{
    "id", "code", "name", "timeLimitMinutes", "authorizedGuestLimit", "authorizedGuestCount",
    "expired", "expiresAt", "createdAt"};

enum SiteKey { siteId, siteLegacyId, siteName, siteInternalReference, siteDesc, siteKeyCount };
constexpr Keys<siteKeyCount> siteKeys{"id", "_id", "name", "internalReference", "desc"};

Site toSite(const std::array<Member, siteKeyCount> &m) {
    Site site;
    if (auto id = optText(m[siteId]))
        site.id = *id;
    else if (auto legacyId = optText(m[siteLegacyId]))
        site.id = *legacyId;
    if (auto reference = optText(m[siteInternalReference]); reference && !reference->isEmpty())
        site.internalReference = *reference;
    for (const SiteKey key : {siteName, siteInternalReference, siteDesc}) {
        if (auto name = optText(m[key])) {
            site.name = *name;
            return site;
        }
    }
    site.name = site.id.isEmpty() ? QStringLiteral("site") : site.id;
    return site;
}

enum WifiKey {
    wifiId,
    wifiLegacyId,
    wifiName,
    wifiSsid,
    wifiPassphrase,
    wifiPassword,
    wifiIsGuest,
    wifiGuest,
    wifiEnabled,
    wifiKeyCount
};
constexpr Keys<wifiKeyCount> wifiKeys{"id",       "_id",      "name",    "ssid",   "x_passphrase",
                                      "password", "is_guest", "isGuest", "enabled"};

WifiNetwork toWifiNetwork(const std::array<Member, wifiKeyCount> &m) {
    WifiNetwork n;
    if (auto id = optText(m[wifiId]))
        n.id = *id;
    else if (auto legacyId = optText(m[wifiLegacyId]))
        n.id = *legacyId;
    if (auto name = optText(m[wifiName]))
        n.name = *name;
    else if (auto ssid = optText(m[wifiSsid]))
        n.name = *ssid;
    else
        n.name = n.id.isEmpty() ? QStringLiteral("WiFi") : n.id;
    auto password = optText(m[wifiPassphrase]);
    if (!password)
        password = optText(m[wifiPassword]);
    if (password && !password->isEmpty())
        n.password = *password;
    n.guest = isTrue(m[wifiIsGuest]) || isTrue(m[wifiGuest]);
    n.manual = false;
    return n;
}

enum ClassicSiteKey { classicId, classicName, classicDesc, classicKeyCount };
constexpr Keys<classicKeyCount> classicSiteKeys{"_id", "name", "desc"};

enum ClassicVoucherKey {
    classicVoucherId,
    classicVoucherCode,
    classicVoucherNote,
    classicVoucherDuration,
    classicVoucherQuota,
    classicVoucherUsed,
    classicVoucherStatus,
    classicVoucherStatusExpires,
    classicVoucherCreateTime,
    classicVoucherKeyCount
};
constexpr Keys<classicVoucherKeyCount> classicVoucherKeys{"_id",    "code",           "note",
                                                          "duration", "quota",        "used",
                                                          "status", "status_expires", "create_time"};

/**
 * Epoch seconds of a classic time member; a value beyond any date in seconds (from the year
 * 5138 on) is taken for milliseconds. Absent for 0, negative and absent values.
 */
std::optional<qint64> epochSeconds(const Member &m) {
    const auto value = integer(m);
    if (!value || *value <= 0)
        return std::nullopt;
    return *value >= 100000000000LL ? *value / 1000 : *value;
}

Voucher toClassicVoucher(const std::array<Member, classicVoucherKeyCount> &m) {
    Voucher v;
    v.id = text(m[classicVoucherId]);
    v.code = text(m[classicVoucherCode]);
    v.name = optText(m[classicVoucherNote]);
    v.timeLimitMinutes = integer(m[classicVoucherDuration]);
    // A quota of 0 lets any number of guests in: no limit.
    if (const auto quota = integer(m[classicVoucherQuota]); quota && *quota > 0)
        v.authorizedGuestLimit = quota;
    v.authorizedGuestCount = integer(m[classicVoucherUsed]);
    v.expired = text(m[classicVoucherStatus]).compare(QLatin1String("EXPIRED"), Qt::CaseInsensitive) == 0;
    if (const auto expires = epochSeconds(m[classicVoucherStatusExpires]))
        v.expiresAt = QDateTime::fromSecsSinceEpoch(*expires, Qt::UTC);
    if (const auto created = epochSeconds(m[classicVoucherCreateTime]))
        v.createdAt = QDateTime::fromSecsSinceEpoch(*created, Qt::UTC);
    return v;
}

enum ProxyKey { proxyService, proxyToken, proxySites, proxyScopes, proxyLimits, proxyKeyCount };
constexpr Keys<proxyKeyCount> proxyKeys{"service", "token", "sites", "scopes", "limits"};

/** The elements' text forms (ProxyInfo's lists); absent when the member is not an array. */
std::optional<QStringList> textList(const Member &m, const QStringList &fallback) {
    if (!present(m))
        return fallback;
    if (m.kind != Member::container || !m.nested->is_array())
        return std::nullopt;
    QStringList out;
    out.reserve(qsizetype(m.nested->size()));
    for (const Json &element : *m.nested)
        out.append(json::text(element));
    return out;
}

} // namespace

namespace detail {

QString SharedTexts::text(std::string_view utf8) {
    // Names are short; a long text is rarely repeated.
    constexpr std::size_t maxShared = 256, maxLength = 64, slotCount = 2 * maxShared;
    if (utf8.size() > maxLength)
        return utf8Text(utf8);
    if (m_slots.empty())
        m_slots.resize(slotCount);
    // A cheap hash of the length and up to sixteen bytes at both ends: a clash only costs a step.
    quint64 head = 0, tail = 0;
    if (utf8.size() >= 8) {
        std::memcpy(&head, utf8.data(), 8);
        std::memcpy(&tail, utf8.data() + utf8.size() - 8, 8);
    } else {
        for (const char c : utf8)
            head = head << 8 | static_cast<unsigned char>(c);
    }
    const quint64 hash = (head * 0x9E3779B97F4A7C15ULL ^ tail * 0xC2B2AE3D27D4EB4FULL ^ utf8.size()) >> 40;
    for (std::size_t i = std::size_t(hash) & (slotCount - 1);; i = (i + 1) & (slotCount - 1)) {
        Slot &slot = m_slots[i];
        if (!slot.taken) {
            QString made = utf8Text(utf8);
            if (m_taken < maxShared) {
                slot = {true, std::string(utf8), made};
                ++m_taken;
            }
            return made;
        }
        if (slot.utf8 == utf8)
            return slot.text;
    }
}

Voucher toVoucher(const VoucherMembers &m, SharedTexts *names) {
    const Member &name = m[voucherName];
    // Every field made where it stays (Qt's date and time is not moved without a call).
    return Voucher{
        .id = text(m[voucherId]),
        .code = text(m[voucherCode]),
        .name = names && name.kind == Member::string ? std::optional<QString>(names->text(name.text))
                                                     : optText(name),
        .timeLimitMinutes = integer(m[voucherTimeLimitMinutes]),
        .authorizedGuestLimit = integer(m[voucherAuthorizedGuestLimit]),
        .authorizedGuestCount = integer(m[voucherAuthorizedGuestCount]),
        .expired = isTrue(m[voucherExpired]),
        .expiresAt = date(m[voucherExpiresAt]),
        .createdAt = date(m[voucherCreatedAt]),
    };
}

std::vector<VoucherMembers> voucherMembers(QByteArrayView utf8) {
    std::vector<VoucherMembers> out;
    readListAnswer(
        utf8, voucherKeys, true, [&](VoucherMembers &members) { out.push_back(std::move(members)); }, nullptr,
        [&] { out.clear(); });
    return out;
}

} // namespace detail

const std::optional<QString> &ClassicSite::member(const char *key) const {
    const std::string_view k(key);
    return k == "_id" ? id : k == "name" ? name : desc;
}

namespace {

/**
 * The record of a voucher's members, made by the list where it keeps it: a list's emplace_back()
 * makes its element from this, and the record made by the conversion is that element (not a
 * record moved there, which costs calls for its dates).
 */
struct VoucherOfMembers {
    const detail::VoucherMembers &members;
    detail::SharedTexts &names;
    operator Voucher() const { return detail::toVoucher(members, &names); }
};

/**
 * The records of a voucher answer. The list is made for about as many records as the answer's
 * size allows (a voucher takes some 200 bytes of JSON), so it is not copied as it grows, and
 * trimmed when that was far too many.
 */
QList<Voucher> readVouchers(QByteArrayView utf8, bool requireObjects, std::optional<qint64> *totalCount) {
    QList<Voucher> out;
    out.reserve(std::min<qsizetype>(utf8.size() / 160 + 1, 20000));
    detail::SharedTexts names;
    readListAnswer(
        utf8, voucherKeys, requireObjects,
        [&](const detail::VoucherMembers &members) { out.emplace_back(VoucherOfMembers{members, names}); },
        totalCount, [&] { out.clear(); });
    if (out.capacity() > 2 * out.size() + 16)
        out.squeeze();
    return out;
}

} // namespace

QList<Voucher> vouchers(QByteArrayView utf8, bool requireObjects) {
    return readVouchers(utf8, requireObjects, nullptr);
}

VoucherPage voucherPage(QByteArrayView utf8) {
    VoucherPage page;
    page.vouchers = readVouchers(utf8, true, &page.totalCount);
    return page;
}

SitePage sites(QByteArrayView utf8) {
    SitePage page;
    readListAnswer(
        utf8, siteKeys, true, [&](const std::array<Member, siteKeyCount> &m) { page.sites.append(toSite(m)); },
        &page.totalCount);
    return page;
}

QList<WifiNetwork> wifiNetworks(QByteArrayView utf8, bool skipDisabled) {
    QList<WifiNetwork> out;
    readListAnswer(utf8, wifiKeys, true, [&](const std::array<Member, wifiKeyCount> &m) {
        if (!(skipDisabled && isFalse(m[wifiEnabled])))
            out.append(toWifiNetwork(m));
    });
    return out;
}

std::vector<ClassicSite> classicSites(QByteArrayView utf8) {
    std::vector<ClassicSite> out;
    readListAnswer(utf8, classicSiteKeys, true, [&](const std::array<Member, classicKeyCount> &m) {
        out.push_back({optText(m[classicId]), optText(m[classicName]), optText(m[classicDesc])});
    });
    return out;
}

QList<Voucher> classicVouchers(QByteArrayView utf8) {
    QList<Voucher> out;
    readListAnswer(utf8, classicVoucherKeys, true,
                   [&](const std::array<Member, classicVoucherKeyCount> &m) { out.append(toClassicVoucher(m)); });
    return out;
}

std::optional<qint64> classicCreateTime(QByteArrayView utf8) {
    std::optional<qint64> created;
    bool first = true;
    readListAnswer(utf8, Keys<1>{"create_time"}, false, [&](const std::array<Member, 1> &m) {
        if (first)
            created = epochSeconds(m[0]);
        first = false;
    });
    return created;
}

std::optional<ProxyInfo> proxyInfo(QByteArrayView utf8) {
    return guarded(utf8, [&]() -> std::optional<ProxyInfo> {
        Reader reader(utf8);
        const auto members = readRootObject(reader, utf8, proxyKeys);
        if (!members)
            return std::nullopt;
        const auto &m = *members;
        if (m[proxyService].kind != Member::string || m[proxyService].text != ProxyInfo::serviceName)
            return std::nullopt;
        ProxyInfo info;
        info.token = text(m[proxyToken]);
        // "sites" or "scopes" of the wrong kind make the answer unusable as a whole.
        auto sites = textList(m[proxySites], {QStringLiteral("*")});
        auto scopes = textList(m[proxyScopes], {});
        if (!sites || !scopes)
            return std::nullopt;
        info.sites = *sites;
        info.scopes = *scopes;
        const Member &limits = m[proxyLimits];
        if (limits.kind == Member::container && limits.nested->is_object())
            info.maxVouchersPerRequest = json::integerAt(*limits.nested, "maxVouchersPerRequest");
        return info;
    });
}

std::optional<QString> message(QByteArrayView utf8) { return textMember(utf8, "message"); }

std::optional<QString> csrfToken(QByteArrayView utf8) { return textMember(utf8, "csrfToken"); }

void releaseKeptMemory() { Reader::releaseKept(); }

} // namespace answer
