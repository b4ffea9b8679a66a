/*
 * Keeps the label templates as JSON text in a key-value store and validates them on the way in.
 * Loading passes the parsed elements through readTemplate, where the first bad field throws and no
 * list is returned. Saving serialises the list and overwrites the stored text without those
 * checks, so callers must pass names and sizes that loading will accept.
 */
#include "state/label_template_store.h"

#include <cmath>

namespace {

const QString templatesKey = QStringLiteral("voucher_label_templates_v1");

[[noreturn]] void invalid() {
    throw FormatException(QStringLiteral("Invalid label template"));
}

// Both bounds are inclusive: for the width, 30 and 150 pass and 29.9 throws. A missing key or a
// number written as a string throws as well.
double sizeAt(const Json &object, const char *key, double low, double high) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        invalid();
    const double value = it->get<double>();
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!std::isfinite(value) || value < low || value > high)
        invalid();
    return value;
}

LabelTemplate readTemplate(const Json &element) {
    if (!element.is_object())
        invalid();
    const auto name = element.find("name");
    if (name == element.end() || !name->is_string())
        invalid();
    LabelTemplate t;
    t.name = json::str(name->get<std::string>());
    // Trimming is only for the blank test; the name keeps its surrounding spaces.
    if (t.name.trimmed().isEmpty())
        invalid();
    t.width = sizeAt(element, "width", 30, 150);
    t.height = sizeAt(element, "height", 20, 100);
    const auto layout = element.find("layout");
    if (layout == element.end() || !layout->is_object())
        invalid();
    t.layout = VoucherLabelLayout::fromJson(*layout);
    return t;
}

QCoro::Task<QList<LabelTemplate>> loadTemplates(std::shared_ptr<KeyValueStore> store) {
    const auto stored = co_await store->read(templatesKey);
    QList<LabelTemplate> templates;
    // Nothing stored is a normal first start and gives an empty list, unlike text that is not a
    // JSON array, which throws.
    if (!stored)
        co_return templates;
    const auto decoded = json::parse(*stored);
    if (!decoded || !decoded->is_array())
        invalid();
    for (const Json &element : *decoded)
        templates.append(readTemplate(element));
    co_return templates;
}

QCoro::Task<> saveTemplates(std::shared_ptr<KeyValueStore> store, QList<LabelTemplate> templates) {
    Json array = Json::array();
    for (const LabelTemplate &t : templates)
        array.push_back(t.toJson());
    co_await store->write(templatesKey, QString::fromUtf8(json::dump(array)));
}

} // namespace

Json LabelTemplate::toJson() const {
    Json j = Json::object();
    j["name"] = json::std(name);
    j["width"] = width;
    j["height"] = height;
    j["layout"] = layout.toJson();
    return j;
}

LabelTemplateStore::LabelTemplateStore(std::shared_ptr<KeyValueStore> store) : m_store(std::move(store)) {}

QCoro::Task<QList<LabelTemplate>> LabelTemplateStore::load() {
    // The coroutine receives its own shared pointer, so a pending load keeps the key-value store
    // alive even if this object is destroyed meanwhile.
    return loadTemplates(m_store);
}

QCoro::Task<> LabelTemplateStore::save(QList<LabelTemplate> templates) {
    return saveTemplates(m_store, std::move(templates));
}

const Provider<LabelTemplateStore> labelTemplateStoreProvider{
    "labelTemplateStoreProvider",
    [](ProviderContainer &) { return std::make_shared<LabelTemplateStore>(appSecureStore()); }};
