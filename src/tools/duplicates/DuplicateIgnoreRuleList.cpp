/*
 * Changes the rules in memory first, then hands the complete list to the store.
 */
#include "tools/duplicates/DuplicateIgnoreRuleList.h"

#include <algorithm>
#include <utility>

namespace corvane {

// rules_ is loaded through store_, so store_ must stay declared before it.
DuplicateIgnoreRuleList::DuplicateIgnoreRuleList(DuplicateIgnoreRuleStore store)
    : store_(std::move(store))
    , rules_(store_.load())
{
}

bool DuplicateIgnoreRuleList::add(const DuplicateIgnoreRule& rule)
{
    // Ids are not compared, because a newly made rule has a fresh one even when it hides the same
    // thing.
    const bool known = std::any_of(rules_.begin(), rules_.end(), [&rule](const DuplicateIgnoreRule& kept) {
        return kept.kind == rule.kind && kept.key == rule.key;
    });
    if (known)
        return false;
    rules_.insert(rules_.begin(), rule);
    store_.save(rules_);
    return true;
}

void DuplicateIgnoreRuleList::remove(const QUuid& id)
{
    std::erase_if(rules_, [&id](const DuplicateIgnoreRule& rule) { return rule.id == id; });
    store_.save(rules_);
}

void DuplicateIgnoreRuleList::clear()
{
    rules_.clear();
    store_.save(rules_);
}

} // namespace corvane
