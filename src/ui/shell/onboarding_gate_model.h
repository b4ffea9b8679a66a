#pragma once

#include "ui/common/screen_model.h"

/**
 * Whether the introduction was finished or skipped once: read from the settings when the gate
 * appears (an unreadable flag counts as seen), stored when it is finished.
 */
class OnboardingGateModel : public ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /** False until the flag was read. */
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(bool seen READ seen NOTIFY changed)

  public:
    explicit OnboardingGateModel(QObject *parent = nullptr);

    bool known() const { return m_known; }
    bool seen() const { return m_seen; }

    /** The introduction is over: the landing shows, and the next start skips it (a refused write is ignored). */
    Q_INVOKABLE void finish();

  Q_SIGNALS:
    void changed();

  protected:
    void attached() override;

  private:
    void _set(bool seen);
    bool m_known = false;
    bool m_seen = false;
};
