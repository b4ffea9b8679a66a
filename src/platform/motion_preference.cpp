#include "platform/motion_preference.h"

#include <QSettings>
#include <QStandardPaths>

#if defined(QUORVEL_HAVE_GIO)
#undef signals
#include <gio/gio.h>
#endif
#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace MotionPreference {

namespace {

#if defined(QUORVEL_HAVE_GIO)
/** GNOME (and desktops reusing its schema): org.gnome.desktop.interface enable-animations. */
std::optional<bool> fromGSettings() {
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return std::nullopt;
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
    if (!schema)
        return std::nullopt;
    std::optional<bool> result;
    if (g_settings_schema_has_key(schema, "enable-animations")) {
        GSettings *settings = g_settings_new_full(schema, nullptr, nullptr);
        result = !g_settings_get_boolean(settings, "enable-animations");
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return result;
}
#endif

} // namespace

std::optional<bool> reducedMotionFromKdeGlobals(const QString &path) {
    QSettings globals(path, QSettings::IniFormat);
    const QVariant factor = globals.value(QStringLiteral("KDE/AnimationDurationFactor"));
    if (!factor.isValid())
        return std::nullopt;
    bool ok = false;
    const double value = factor.toDouble(&ok);
    return ok ? std::optional<bool>(value <= 0.0) : std::nullopt;
}

bool reducedMotion() {
    const QByteArray forced = qgetenv("QUORVEL_REDUCED_MOTION");
    if (forced == "1")
        return true;
    if (forced == "0")
        return false;
#if defined(Q_OS_WIN)
    BOOL animate = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0))
        return !animate;
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
    if (desktop.contains(QLatin1String("KDE"))) {
        const QString path = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
        if (!path.isEmpty())
            if (const auto kde = reducedMotionFromKdeGlobals(path))
                return *kde;
    }
#if defined(QUORVEL_HAVE_GIO)
    if (const auto gnome = fromGSettings())
        return *gnome;
#endif
#endif
    return false;
}

} // namespace MotionPreference
