#pragma once

#include "models/voucher.h"
#include "models/voucher_list.h"
#include "ui/common/screen_list_model.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class AppContext;
class AppController;

/**
 * The vouchers tab: the selected site's vouchers as a list model, with the tab's search, filter
 * and selection. The model holds every voucher of the state once and shows a subsequence of them
 * (the index list `m_visible`, rebuilt on each keystroke); only the rows on screen are ever asked
 * for their texts. A new load resets the model, a revoke removes rows, a keystroke inserts and
 * removes only the rows that changed. The time chips follow a clock that ticks once a minute.
 */
class VoucherListModel : public ScreenListModel {
    Q_OBJECT
    QML_ELEMENT
    /** The language of the row texts ("en" or "de"); QML binds it to the application's language. */
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    /** "all", "active" or "expired". */
    Q_PROPERTY(QString filter READ filterName WRITE setFilterName NOTIFY filterChanged)
    Q_PROPERTY(bool selecting READ selecting WRITE setSelecting NOTIFY selectingChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionChanged)
    /** All vouchers of the site, shown or not. */
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    /** The header: "Vouchers (10,000)", or "Vouchers (1,234 of 10,000)" while a search or filter narrows the list. */
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    /** The vouchers the list shows (`_visible`). */
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    /** Search and filter exist: 12 vouchers or more. */
    Q_PROPERTY(bool searchable READ searchable NOTIFY totalCountChanged)
    /** Shown vouchers that have expired now. */
    Q_PROPERTY(int expiredShownCount READ expiredShownCount NOTIFY expiredShownCountChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool canRevoke READ canRevoke NOTIFY canRevokeChanged)
    /** A revoke started from this tab is running. */
    Q_PROPERTY(bool revoking READ revoking NOTIFY revokingChanged)

  public:
    enum Role {
        VoucherIdRole = Qt::UserRole + 1,
        CodeRole,          ///< the raw code
        FormattedCodeRole, ///< 5 + 5 with a hyphen
        DisplayNameRole,   ///< empty when none worth showing
        DurationLineRole,  ///< "2 hours · 2 guests", empty without a validity
        GuestChipRole,     ///< "1 / 2 used", empty without a guest count
        RemainingChipRole, ///< "3h left", "Expired", empty without an expiry
        ExpiredRole,       ///< expired at the model's current minute
        SelectedRole,
        VoucherRole, ///< the Voucher itself, as a QVariant
    };
    Q_ENUM(Role)
    enum class Filter { all, active, expired };

    explicit VoucherListModel(QObject *parent = nullptr);
    ~VoucherListModel() override;

    /** The time the rows are evaluated at; tests replace it. Without one, the local time. */
    void setClock(std::function<QDateTime()> clock);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override;

    QString language() const { return m_language; }
    QString title() const;
    void setLanguage(const QString &language);
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    Filter filter() const { return m_filter; }
    void setFilter(Filter filter);
    QString filterName() const;
    void setFilterName(const QString &name);
    bool selecting() const { return m_selecting; }
    /** Turning selection mode off empties the selection. */
    void setSelecting(bool on);
    int selectionCount() const { return int(m_selection.size()); }
    int totalCount() const { return int(m_all.size()); }
    bool searchable() const { return m_all.size() > 11; }
    int expiredShownCount() const { return m_expiredShown; }
    bool loading() const;
    bool canRevoke() const;
    bool revoking() const { return m_revoking > 0; }

    /** The shown vouchers in order. */
    QList<Voucher> shown() const;
    /** The selected vouchers, in the order of the site's list. */
    QList<Voucher> selectedVouchers() const;
    const VoucherList &allVouchers() const { return m_all; }
    const QSet<QString> &selection() const { return m_selection; }

    Q_INVOKABLE bool isSelected(const QString &id) const { return m_selection.contains(id); }
    Q_INVOKABLE void toggle(const QString &id);
    /** Adds every shown voucher; never removes. */
    Q_INVOKABLE void selectAll();
    /** Adds every shown voucher that has expired now. */
    Q_INVOKABLE void selectExpired();
    Q_INVOKABLE void selectNone();
    /** Row of a voucher among the shown ones, -1 when hidden or unknown. */
    Q_INVOKABLE int rowOf(const QString &id) const;
    Q_INVOKABLE QString idAt(int row) const;
    /** The voucher of a shown row as a QVariant holding a Voucher; invalid out of range. */
    Q_INVOKABLE QVariant voucherAt(int row) const;
    /** The shown vouchers as a list of QVariant-wrapped Vouchers (for the print wizard). */
    Q_INVOKABLE QVariantList shownVouchers() const;
    /** Formatted code of a voucher value, for texts that name it. */
    Q_INVOKABLE static QString formattedCodeOf(const QVariant &voucher);

    /** The state's `loadVouchers`. */
    Q_INVOKABLE void refresh();
    /** The tab's start: loads the list (unless a load runs already), then the WiFi networks. */
    Q_INVOKABLE void start();
    /** `start` once the window has drawn its next frame (at the next turn of the event loop without one). */
    Q_INVOKABLE void startAfterFrame(QQuickWindow *window);
    Q_INVOKABLE void revoke(const QVariant &voucher);
    /** Revokes the selected vouchers one by one; selection mode ends once that has returned. */
    Q_INVOKABLE void revokeSelected();
    /** Revokes every voucher of the site, shown or hidden. */
    Q_INVOKABLE void revokeAll();
    /** The CSV of the shown vouchers through the share sheet. */
    Q_INVOKABLE void exportShown();

    /** Re-evaluates the time-dependent texts and counts (the minute tick calls it). */
    Q_INVOKABLE void tick();

  Q_SIGNALS:
    void titleChanged();
    void languageChanged();
    void searchTextChanged();
    void filterChanged();
    void selectingChanged();
    void selectionChanged();
    void totalCountChanged();
    void countChanged();
    void expiredShownCountChanged();
    void loadingChanged();
    void canRevokeChanged();
    void revokingChanged();
    /**
     * A revoke started here has returned and `count` vouchers are gone from the controller;
     * `message` says so ("3 vouchers revoked"). Not emitted when none was revoked.
     */
    void revoked(int count, const QString &message);

  protected:
    void attached() override;
    void languageFromApp(const QString &language) override;

  private:
    void onVouchersChanged();
    void onCanRevokeChanged();
    void reloadFrom(const VoucherList &vouchers);
    bool expiredAt(int allIndex, qint64 nowMs) const;
    bool passes(int allIndex, const QString &query, const QString &compact, qint64 nowMs) const;
    /** Recomputes the shown rows and applies the difference to the views. */
    void rebuild();
    std::vector<int> computeVisible() const;
    /** Lowers the codes and names for the search, once per load and only when a search needs them. */
    void prepareSearch() const;
    void recountExpired();
    void pruneSelection();
    void emitSelected(const QString &id);
    void beginRevoke();
    void endRevoke();
    /** Ends a revoke of `ids`: counts those no longer on the controller and reports them. */
    void finishRevoke(const QSet<QString> &ids);
    QDateTime now() const;

    std::function<QDateTime()> m_clock;
    QTimer m_minute;
    QDateTime m_now;

    QString m_language = QStringLiteral("en");
    QString m_search;
    Filter m_filter = Filter::all;
    bool m_selecting = false;
    QSet<QString> m_selection;

    VoucherList m_all;
    // The lowered codes and names by index in m_all; empty until a search of this load needs them.
    mutable std::vector<QString> m_codeLower;
    mutable std::vector<QString> m_nameLower;
    std::vector<int> m_visible;      // indexes into m_all, ascending
    std::vector<int> m_rowOfAll;     // index in m_all -> shown row or -1
    int m_expiredShown = 0;
    bool m_canRevoke = true;
    bool m_loading = false;
    int m_revoking = 0;
};
