#pragma once

#include "models/proxy_info.h"
#include "models/site.h"
#include "models/voucher.h"
#include "models/wifi_network.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

/**
 * Readers of the controller's answers, straight from the body's UTF-8 into records, without a JSON
 * document in between. They read exactly what json::read followed by the records' fromJson reads:
 * the same lenient member rules (numbers as numbers or text, absent and null members, unknown
 * members ignored, the last of repeated members, the list member as the client's `_listField`
 * picks it), and they fail the same way: a malformed answer or one nested deeper than
 * json::maxDepth throws json::read's FormatException for that text, whatever part of the answer
 * is broken. A blank body is malformed here; the list answers' callers read it as an empty list
 * before asking.
 *
 * Thread-safe: a reader that finds the kept parser busy on another thread reads with one of its own.
 */
namespace answer {

/** One page of the site list and the total the controller announces. */
struct SitePage {
    QList<Site> sites;
    std::optional<qint64> totalCount;
};

/** A site of the classic API: the three members by which the client finds its name. */
struct ClassicSite {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> desc;

    /** The member's text form by its key ("_id", "name" or "desc"). */
    const std::optional<QString> &member(const char *key) const;
};

/**
 * The vouchers of a voucher page or a creation answer. With `requireObjects`, a non-empty list
 * that holds no object at all throws FormatException (stray values beside records are dropped).
 */
QList<Voucher> vouchers(QByteArrayView utf8, bool requireObjects = true);
/** The sites of a site page (requiring objects as above) and its "totalCount". */
SitePage sites(QByteArrayView utf8);
/**
 * The WiFi networks of a WiFi list or of the classic WiFi configurations; with `skipDisabled`
 * those whose "enabled" is the JSON value false are left out.
 */
QList<WifiNetwork> wifiNetworks(QByteArrayView utf8, bool skipDisabled = false);
/** The sites of the classic site list. */
std::vector<ClassicSite> classicSites(QByteArrayView utf8);
/**
 * The vouchers of the classic voucher list ("stat/voucher"): "_id", "code", "note" as the name,
 * "duration" in minutes, "quota" (0: any number of guests, read as no limit), "used",
 * "create_time" and "status_expires" in epoch seconds (or milliseconds), "status" "EXPIRED".
 */
QList<Voucher> classicVouchers(QByteArrayView utf8);
/** The "create_time" (epoch seconds) of the first record of a classic creation answer. */
std::optional<qint64> classicCreateTime(QByteArrayView utf8);
/** The proxy service's description (ProxyInfo::fromJson's rules); absent when it is none. */
std::optional<ProxyInfo> proxyInfo(QByteArrayView utf8);
/** The text form of an object's "message" member; absent when missing, null or not an object. */
std::optional<QString> message(QByteArrayView utf8);
/** The text form of an object's "csrfToken" member; absent when missing, null or not an object. */
std::optional<QString> csrfToken(QByteArrayView utf8);

/**
 * Gives back the parser and buffer kept between answers (about seven times the largest answer
 * read: some 1.8 MB after a page of a thousand vouchers). Called once a list of several pages has
 * been read; the next answer makes them anew. Leaves them while a reader on another thread uses
 * them.
 */
void releaseKeptMemory();

} // namespace answer
