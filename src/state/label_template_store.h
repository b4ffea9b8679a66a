#pragma once

#include "models/voucher_label_layout.h"
#include "state/providers.h"
#include "state/secure_storage.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

/** A saved label size and layout under a name. */
struct LabelTemplate {
    QString name;       ///< not blank; kept as stored
    double width = 89;  ///< millimetres, 30 to 150
    double height = 36; ///< millimetres, 20 to 100
    VoucherLabelLayout layout;

    VoucherLabelSize size() const { return {width, height}; }
    /** "name", "width", "height", "layout", in this order. */
    Json toJson() const;

    friend bool operator==(const LabelTemplate &, const LabelTemplate &) = default;
};

/**
 * The saved label templates, as one JSON array under "voucher_label_templates_v1". A list with
 * one damaged entry does not load at all ("Invalid label template").
 */
class LabelTemplateStore {
  public:
    explicit LabelTemplateStore(std::shared_ptr<KeyValueStore> store = appSecureStore());

    /** The stored templates in order; empty when nothing is stored. Throws FormatException. */
    QCoro::Task<QList<LabelTemplate>> load();
    /** Replaces the stored list. */
    QCoro::Task<> save(QList<LabelTemplate> templates);

  private:
    std::shared_ptr<KeyValueStore> m_store;
};

/** The label templates over the application's secure store (in memory for the demo and samples). */
extern const Provider<LabelTemplateStore> labelTemplateStoreProvider;
