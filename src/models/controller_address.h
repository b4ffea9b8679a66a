#pragma once

#include <QString>

/**
 * The one way a controller's address is written, wherever it is stored or shown: the address as
 * the user typed it, normalised once. HTTPS, the usual case, goes without its scheme, plain HTTP
 * keeps "http://"; the host is lower-case, a default port (443, or 80 for HTTP) and trailing
 * slashes are dropped, a path is kept. "HTTPS://UDM.local:443/" and "udm.local" both read
 * "udm.local". Text that is not an address comes back trimmed, as it was.
 */
QString controllerAddress(const QString &typed);

/**
 * Whether `address` can be connected to: a host with an optional port and path, HTTPS unless it
 * says "http://", no spaces, no user part.
 */
bool isValidControllerAddress(const QString &address);

/** What keeps a typed address from being connected to, the first found; `none` when it can be. */
enum class ControllerAddressProblem { none, empty, spaces, tooLong, scheme, noHost, userPart, port, ipv4, invalid };
/** The longest address accepted (the longest host name DNS allows). */
inline constexpr qsizetype kMaxControllerAddressLength = 253;
ControllerAddressProblem controllerAddressProblem(const QString &address);

/** Whether the address says "http://": the key would travel unencrypted. */
bool isPlainHttpAddress(const QString &address);
