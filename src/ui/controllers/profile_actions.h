#pragma once

#include "models/profile.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppController;
class QJSEngine;
class QQmlEngine;

/**
 * What the profile and controller tiles do, wherever they are shown: rename, remove (with a
 * short time to undo), disconnect and the import of a share code. One per engine, so an undo
 * still works after the screen that removed the record has gone.
 */
class ProfileActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /** How long a removal can be undone, in milliseconds: the time its toast stays. */
    Q_PROPERTY(int undoDuration READ undoDuration CONSTANT)

  public:
    explicit ProfileActions(QObject *parent = nullptr);
    static ProfileActions *create(QQmlEngine *engine, QJSEngine *);

    void attach(AppController *controller);
    static constexpr int kUndoDuration = 8000;
    int undoDuration() const { return kUndoDuration; }

    /** Renames to the trimmed name; a blank name changes nothing and gives false. */
    Q_INVOKABLE bool rename(const QString &profileId, const QString &name);
    /** Removes at once and offers the undo; the token for `undo`, or 0 when there is no such profile. */
    Q_INVOKABLE int removeProfile(const QString &profileId);
    /** Removes one controller of a profile at once and offers the undo; the token, or 0. */
    Q_INVOKABLE int removeController(const QString &profileId, const QString &controllerId);
    /** Puts a removed record back as it was; false when the token is unknown or has expired. */
    Q_INVOKABLE bool undo(int token);
    Q_INVOKABLE void disconnect();
    /** Reads the saved profiles (the landing shows them). */
    Q_INVOKABLE void load();
    /** Connects a saved profile through its active controller; an unknown id does nothing. */
    Q_INVOKABLE void connectProfile(const QString &profileId);
    /** Connects one controller of the selected profile; an unknown id does nothing. */
    Q_INVOKABLE void connectController(const QString &controllerId);
    /**
     * Reads a share code and, when it is one, starts its import: "" then. Otherwise the problem's
     * message in `language` ("en" or "de"); nothing is imported.
     */
    Q_INVOKABLE QString importShareCode(const QString &text, const QString &language);

  Q_SIGNALS:
    /** A record was removed; `kind` is "profile" or "controller". */
    void undoOffered(int token, const QString &kind, const QString &name);
    /** A share code named a profile this device has saved: that one was opened instead of a copy. */
    void alreadySaved(const QString &name);

  private:
    struct Removed {
        /** The profile as it was before the removal. */
        Profile profile;
        qsizetype index = 0;
        bool wasSelected = false;
        /** For a removed controller: its id; empty for a removed profile. */
        QString controllerId;
    };
    int _remember(Removed removed);
    AppController *_controller();

    QPointer<AppController> m_controller;
    QHash<int, Removed> m_removed;
    int m_nextToken = 1;
};
