#pragma once

#include "tools/duplicates/DuplicateIgnoreRule.h"
#include "tools/duplicates/DuplicateIgnoreRuleStore.h"

#include <QUuid>

#include <vector>

namespace corvane {

// The ignore list a tool shows and edits, newest first, loaded from its store and saved to it on
// every change. Duplicates and Similar Photos each keep one under their own key.
class DuplicateIgnoreRuleList {
public:
    explicit DuplicateIgnoreRuleList(DuplicateIgnoreRuleStore store);

    const std::vector<DuplicateIgnoreRule>& rules() const { return rules_; }
    bool empty() const { return rules_.empty(); }
    int size() const { return static_cast<int>(rules_.size()); }

    // Puts the rule first, unless one of its kind and key is kept already; whether it was added.
    bool add(const DuplicateIgnoreRule& rule);
    void remove(const QUuid& id);
    void clear();

private:
    DuplicateIgnoreRuleStore store_;
    std::vector<DuplicateIgnoreRule> rules_;
};

} // namespace corvane
