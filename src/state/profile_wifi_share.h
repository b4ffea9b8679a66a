#pragma once

#include "models/profile_share.h"

#include <QCoroTask>
#include <QMap>

#include <memory>

class WifiPasswordStore;

/**
 * The WiFi passwords of a profile that may travel in a share code, by controller id: the
 * user's own manual networks and overrides, never passwords only the controller reports and
 * never hidden networks. Controllers without any are left out. Any store failure fails the
 * whole collection.
 */
QCoro::Task<QMap<QString, QList<SharedWifi>>> profileWifiForSharing(Profile profile,
                                                                    std::shared_ptr<WifiPasswordStore> store);
