#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class SettingsStore;

/**
 * The language the user chose: "de", "en", or none to follow the device. Loads the stored
 * choice once; a new choice takes effect for the running session even when storing it fails.
 */
class LanguageController : public QObject {
    Q_OBJECT
public:
    /** `settings` may be null: then nothing is read or stored and every write fails. */
    explicit LanguageController(std::shared_ptr<SettingsStore> settings, QObject *parent = nullptr);

    std::optional<QString> state() const { return m_state; }
    bool isLoaded() const { return m_loaded; }

    /** Reads the stored choice; started by the provider, awaited by `select`. */
    QCoro::Task<> build();
    /**
     * Chooses a language. Throws std::invalid_argument (naming "code") for any code other than
     * "de", "en" or none, before anything is stored; a refused write is rethrown after the
     * choice was published.
     */
    QCoro::Task<> select(std::optional<QString> code);

    static bool isValidCode(const std::optional<QString> &code);

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<SettingsStore> m_settings;
    std::optional<QString> m_state;
    bool m_loaded = false;
    bool m_building = false;
};
