#pragma once

#include "models/profile.h"
#include "ui/common/screen_list_model.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

class AppController;
struct AppState;

/**
 * Where a profile or controller tile is shown; each place offers its own set of actions.
 * `Tab`: the controllers tab; `Switcher`: the console switcher sheet; `Landing`: the connect landing.
 */
namespace TileContext {
Q_NAMESPACE
QML_ELEMENT
enum Value { Tab, Switcher, Landing };
Q_ENUM_NS(Value)
} // namespace TileContext

/** Which of a tile's actions are offered; an action not offered is not shown. */
struct TileActions {
    bool connect = false;
    bool remove = false;
    bool share = false;
    bool rename = false;
    friend bool operator==(const TileActions &, const TileActions &) = default;
};

/**
 * A list model of tiles whose rows are replaced as a whole on every state change: rows that stay
 * keep their place and change in place, one removed or inserted row is removed or inserted,
 * anything else resets. It answers the roles every tile has; a model adds its own from
 * `FirstOwnRole` on.
 */
class TileListModel : public ScreenListModel {
    Q_OBJECT
    /** Where the tiles are shown, a `TileContext` value. */
    Q_PROPERTY(int context READ tileContext WRITE setTileContext NOTIFY contextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    enum TileRole {
        IdRole = Qt::UserRole + 1,
        NameRole,
        CanConnectRole,
        CanRemoveRole,
        FirstOwnRole,
    };

    using ScreenListModel::ScreenListModel;

    int tileContext() const { return m_tileContext; }
    void setTileContext(int context);
    int count() const { return tileCount(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

  Q_SIGNALS:
    void contextChanged();
    void countChanged();

  protected:
    /** What every tile shows. */
    struct Tile {
        QString id;
        QString name;
        TileActions actions;
    };

    void attached() override;
    /** Rebuilds the rows from the controller's state (attached by then). */
    virtual void refresh() = 0;
    virtual int tileCount() const = 0;
    virtual Tile tile(int row) const = 0;
    /** A role of the model's own for a valid row. */
    virtual QVariant ownData(int row, int role) const = 0;
    /** The name of IdRole, then the model's own roles. */
    virtual QHash<int, QByteArray> ownRoleNames() const = 0;

    int m_tileContext = TileContext::Tab;

    /** Replaces the rows with `next` as the class describes; a change of their number tells `count`. */
    template <class Row, class IdOf> void applyRows(QList<Row> &rows, const QList<Row> &next, IdOf idOf) {
        const qsizetype before = rows.size();
        replaceRows(rows, next, idOf);
        if (rows.size() != before)
            Q_EMIT countChanged();
    }

  private:
    template <class Row, class IdOf> void replaceRows(QList<Row> &rows, const QList<Row> &next, IdOf idOf) {
        QStringList before, after;
        for (const Row &r : rows)
            before << idOf(r);
        for (const Row &r : next)
            after << idOf(r);
        if (before == after) {
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (!(rows[i] == next[i])) {
                    rows[i] = next[i];
                    Q_EMIT dataChanged(index(int(i)), index(int(i)));
                }
            return;
        }
        const auto oneMissing = [](const QStringList &longer, const QStringList &shorter) -> qsizetype {
            if (longer.size() != shorter.size() + 1)
                return -1;
            qsizetype at = 0;
            while (at < shorter.size() && longer[at] == shorter[at])
                ++at;
            for (qsizetype i = at; i < shorter.size(); ++i)
                if (longer[i + 1] != shorter[i])
                    return -1;
            return at;
        };
        if (const qsizetype gone = oneMissing(before, after); gone >= 0) {
            beginRemoveRows({}, int(gone), int(gone));
            rows.removeAt(gone);
            endRemoveRows();
            replaceRows(rows, next, idOf);
            return;
        }
        if (const qsizetype added = oneMissing(after, before); added >= 0) {
            beginInsertRows({}, int(added), int(added));
            rows.insert(added, next[added]);
            endInsertRows();
            replaceRows(rows, next, idOf);
            return;
        }
        beginResetModel();
        rows = next;
        endResetModel();
    }
};

/**
 * The profiles in the order of the state, with what each tile offers in its place (`context`),
 * and the facts about the selection that the tab's card and the switcher chip show. Redraws on
 * every state change; a removal or insertion is a removed or inserted row, so the other tiles keep
 * their place.
 */
class ProfilesModel : public TileListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool connecting READ connecting NOTIFY summaryChanged)
    Q_PROPERTY(QString selectedProfileId READ selectedProfileId NOTIFY summaryChanged)
    Q_PROPERTY(QString selectedProfileName READ selectedProfileName NOTIFY summaryChanged)
    Q_PROPERTY(bool hasSelectedProfile READ hasSelectedProfile NOTIFY summaryChanged)
    /** The switcher chip: the profile's name, with " · " and the active controller's with two or more. */
    Q_PROPERTY(QString chipLabel READ chipLabel NOTIFY summaryChanged)
    /** The active controller's id, or "" without one. */
    Q_PROPERTY(QString activeControllerId READ activeControllerId NOTIFY summaryChanged)
    /** The active controller's name; the state's host without an active controller. */
    Q_PROPERTY(QString connectedName READ connectedName NOTIFY summaryChanged)
    /** The active controller's host; the state's host without an active controller. */
    Q_PROPERTY(QString connectedHost READ connectedHost NOTIFY summaryChanged)
    /** Connected through the proxy service. */
    Q_PROPERTY(bool proxy READ proxy NOTIFY summaryChanged)
    Q_PROPERTY(QString proxySummary READ proxySummary NOTIFY summaryChanged)
    Q_PROPERTY(QString proxyToken READ proxyToken NOTIFY summaryChanged)
    /**
     * For a connection through the classic API (no Integration API, so no proxy and no scopes):
     * what kind of controller it is, in words; "" otherwise.
     */
    Q_PROPERTY(QString connectedKind READ connectedKind NOTIFY summaryChanged)

  public:
    enum Role {
        /** { id, name, activeName, activeHost, initial, selected, controllers: [{ id, name, host, viaProxy }] } */
        ProfileRole = FirstOwnRole,
        SelectedRole,
        ControllerCountRole,
        CanShareRole,
        CanRenameRole,
    };

    explicit ProfilesModel(QObject *parent = nullptr);

    /** What a profile tile offers in `context`. */
    static TileActions profileActions(TileContext::Value context, bool selected, bool hasControllers, bool connecting);
    /** What a controller tile offers in `context` (connect and remove only). */
    static TileActions controllerActions(TileContext::Value context, bool active, bool connecting);
    /** The chip's label for the selected profile; "" without one. */
    static QString chipLabel(const std::optional<Profile> &selected);
    /** A profile as the tiles read it (the map of ProfileRole). */
    static QVariantMap profileMap(const Profile &profile, bool selected);

    bool connecting() const;
    QString selectedProfileId() const;
    QString selectedProfileName() const;
    bool hasSelectedProfile() const;
    QString chipLabel() const;
    QString activeControllerId() const;
    QString connectedName() const;
    QString connectedHost() const;
    bool proxy() const;
    QString proxySummary() const;
    QString proxyToken() const;
    QString connectedKind() const;

    /** The row of a profile, or -1. */
    Q_INVOKABLE int indexOf(const QString &profileId) const;

  Q_SIGNALS:
    void summaryChanged();

  private:
    struct Row {
        Profile profile;
        bool selected = false;
        TileActions actions;
        friend bool operator==(const Row &, const Row &) = default;
    };
    void refresh() override;
    int tileCount() const override { return int(m_rows.size()); }
    Tile tile(int row) const override;
    QVariant ownData(int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
    QList<Row> _rowsOf(const AppState &state) const;

    QList<Row> m_rows;
};

/**
 * The controllers of the selected profile, in order, with the active one marked and what each
 * tile offers in its place (`context`).
 */
class ProfileControllersModel : public TileListModel {
    Q_OBJECT
    QML_ELEMENT

  public:
    enum Role {
        HostRole = FirstOwnRole,
        /** { id, name, host, viaProxy } */
        ControllerRole,
        ActiveRole,
    };

    explicit ProfileControllersModel(QObject *parent = nullptr);

  private:
    struct Row {
        SavedController controller;
        bool active = false;
        TileActions actions;
        friend bool operator==(const Row &, const Row &) = default;
    };
    void refresh() override;
    int tileCount() const override { return int(m_rows.size()); }
    Tile tile(int row) const override;
    QVariant ownData(int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;

    QList<Row> m_rows;
};
