#pragma once

#include "tools/duplicates/DuplicateIgnoreRule.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace corvane {

class UserDefaults;

// The ignore list kept in the user defaults: one JSON array of rules under one key.
class DuplicateIgnoreRuleStore {
public:
    static QString defaultKey(); // "DuplicateFinderIgnoreRules.v1"

    explicit DuplicateIgnoreRuleStore(UserDefaults& defaults, QString key = defaultKey());

    // The stored rules, newest first (rules of one date in stored order); none stored, or
    // anything that does not read as a list of complete rules, gives no rules and is left as
    // it is until the next save.
    std::vector<DuplicateIgnoreRule> load() const;
    // An empty list removes the key. A list that cannot be written faithfully (a rule without a
    // valid date) leaves the stored value as it was.
    void save(const std::vector<DuplicateIgnoreRule>& rules);

    // The stored form; none when a rule cannot be written faithfully.
    static std::optional<QByteArray> encode(const std::vector<DuplicateIgnoreRule>& rules);
    // None unless the data is a JSON array of complete rules.
    static std::optional<std::vector<DuplicateIgnoreRule>> decode(const QByteArray& data);

private:
    UserDefaults& defaults_;
    QString key_;
};

} // namespace corvane
