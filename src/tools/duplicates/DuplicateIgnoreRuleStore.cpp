/*
 * Keeps a rule list as compact JSON in a single user defaults value. load runs the bytes through
 * decode and then sorts, while save goes through encode. Both conversions stop at the first rule
 * they cannot handle, so a list passes whole or not at all.
 */
#include "tools/duplicates/DuplicateIgnoreRuleStore.h"

#include "platform/foundation/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace corvane {

QString DuplicateIgnoreRuleStore::defaultKey()
{
    return QStringLiteral("DuplicateFinderIgnoreRules.v1");
}

// The defaults are held by reference and must outlive this store and its copies.
DuplicateIgnoreRuleStore::DuplicateIgnoreRuleStore(UserDefaults& defaults, QString key)
    : defaults_(defaults)
    , key_(std::move(key))
{
}

std::vector<DuplicateIgnoreRule> DuplicateIgnoreRuleStore::load() const
{
    const std::optional<QByteArray> data = defaults_.dataValue(key_);
    if (!data)
        return {};
    std::vector<DuplicateIgnoreRule> rules = decode(*data).value_or(std::vector<DuplicateIgnoreRule>());
    // Stored dates 1, 3, 3 come out as 3, 3, 1, the two equal ones still in stored order.
    std::stable_sort(rules.begin(), rules.end(), [](const DuplicateIgnoreRule& left, const DuplicateIgnoreRule& right) {
        return left.createdAt > right.createdAt;
    });
    return rules;
}

void DuplicateIgnoreRuleStore::save(const std::vector<DuplicateIgnoreRule>& rules)
{
    if (rules.empty()) {
        defaults_.removeValue(key_);
        // Going on from here would write the key again, as an empty array.
        return;
    }
    if (const std::optional<QByteArray> data = encode(rules))
        defaults_.setValue(key_, *data);
}

std::optional<QByteArray> DuplicateIgnoreRuleStore::encode(const std::vector<DuplicateIgnoreRule>& rules)
{
    QJsonArray array;
    for (const DuplicateIgnoreRule& rule : rules) {
        // Skipping just this rule would let save replace the stored list with a shorter one.
        if (!rule.createdAt.isValid())
            return std::nullopt;
        array.append(rule.toJson());
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<std::vector<DuplicateIgnoreRule>> DuplicateIgnoreRuleStore::decode(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // A top-level JSON object parses without error, hence the separate array test; an empty array
    // passes and gives an empty list, not none.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    std::vector<DuplicateIgnoreRule> rules;
    for (const QJsonValue& value : document.array()) {
        std::optional<DuplicateIgnoreRule> rule = DuplicateIgnoreRule::fromJson(value);
        if (!rule)
            return std::nullopt;
        rules.push_back(std::move(*rule));
    }
    return rules;
}

} // namespace corvane
