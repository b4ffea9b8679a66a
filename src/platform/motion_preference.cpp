#include "platform/motion_preference.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <QLibrary>

#include <type_traits>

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
/**
 * GIO, opened when the setting is first read rather than linked: most of a start never needs it,
 * and loading it (with the settings backend it brings) is not free.
 */
struct Gio {
    decltype(&g_settings_schema_source_get_default) sourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) sourceLookup = nullptr;
    decltype(&g_settings_schema_has_key) hasKey = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new_full) settingsNew = nullptr;
    decltype(&g_settings_get_boolean) getBoolean = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;

    bool complete() const {
        return sourceGetDefault && sourceLookup && hasKey && schemaUnref && settingsNew && getBoolean && objectUnref;
    }
};

const Gio *gio() {
    static const Gio functions = [] {
        Gio f;
        // Stays loaded: GIO cannot be unloaded once its types are registered.
        QLibrary library(QStringLiteral("gio-2.0"), 0);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load())
            return f;
        const auto resolve = [&library](auto &pointer, const char *name) {
            pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(library.resolve(name));
        };
        resolve(f.sourceGetDefault, "g_settings_schema_source_get_default");
        resolve(f.sourceLookup, "g_settings_schema_source_lookup");
        resolve(f.hasKey, "g_settings_schema_has_key");
        resolve(f.schemaUnref, "g_settings_schema_unref");
        resolve(f.settingsNew, "g_settings_new_full");
        resolve(f.getBoolean, "g_settings_get_boolean");
        resolve(f.objectUnref, "g_object_unref");
        return f;
    }();
    return functions.complete() ? &functions : nullptr;
}

/** GNOME (and desktops reusing its schema): org.gnome.desktop.interface enable-animations. */
std::optional<bool> fromGSettings() {
    const Gio *g = gio();
    if (!g)
        return std::nullopt;
    GSettingsSchemaSource *source = g->sourceGetDefault();
    if (!source)
        return std::nullopt;
    GSettingsSchema *schema = g->sourceLookup(source, "org.gnome.desktop.interface", TRUE);
    if (!schema)
        return std::nullopt;
    std::optional<bool> result;
    if (g->hasKey(schema, "enable-animations")) {
        GSettings *settings = g->settingsNew(schema, nullptr, nullptr);
        result = !g->getBoolean(settings, "enable-animations");
        g->objectUnref(settings);
    }
    g->schemaUnref(schema);
    return result;
}
#endif

bool fromDesktop() {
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
    // Where no settings store holds a value, GNOME's switch is at its default (animations on):
    // GIO, and the settings backend it loads, are not worth opening for that.
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (settingsStoreMayHoldValues(configHome, QStringLiteral("/etc/dconf/db"), qgetenv("GSETTINGS_BACKEND")))
        if (const auto gnome = fromGSettings())
            return *gnome;
#endif
#endif
    return false;
}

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

bool settingsStoreMayHoldValues(const QString &configHome, const QString &systemDatabases, const QByteArray &backend) {
    // A chosen backend (a key file, say) may hold anything.
    if (!backend.isEmpty())
        return true;
    // dconf: the user's database, written on the first change, and databases an administrator compiled.
    if (QFileInfo(configHome + QStringLiteral("/dconf/user")).isFile())
        return true;
    return !QDir(systemDatabases).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

std::optional<bool> forced() {
    const QByteArray value = qgetenv("QUORVEL_REDUCED_MOTION");
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return std::nullopt;
}

bool reducedMotion() {
    if (const auto chosen = forced())
        return *chosen;
    return fromDesktop();
}

} // namespace MotionPreference
