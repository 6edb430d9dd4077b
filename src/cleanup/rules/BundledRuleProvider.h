#pragma once

#include "cleanup/rules/CleanupRule.h"
#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "cleanup/rules/RuleProvider.h"

#include <functional>

namespace corvane {

// The twelve rules that ship with the application, one per developer cleanup category and
// in the same order; there is no other source of rules.
class BundledRuleProvider final : public RuleProvider {
public:
    using Now = std::function<QDateTime()>;

    // Every provider of the application is built over builtInRules(); `now` dates the
    // validation (the system clock when not given).
    explicit BundledRuleProvider(QList<CleanupRule> rules = builtInRules(), Now now = {});

    std::optional<CleanupRule> rule(const QString& identifier) const override;
    QList<CleanupRule> validatedRules() const override;

    const QList<CleanupRule>& rules() const { return rules_; }

    // Built once per process on first use and never changed.
    static const QList<CleanupRule>& builtInRules();
    // "Documents", "Desktop", "Pictures", "Movies", "Music": refused anywhere on a path.
    static const QList<CleanupPathPattern>& userContentFolderPatterns();

    // The catalog's places of the category, in catalog order, duplicates kept.
    static QList<CleanupPathPattern> rootPatterns(DeveloperCleanupCategory category);
    // The catalog's owners of the category, without repeats, in character-code order.
    static QStringList ownerBundleIdentifiers(DeveloperCleanupCategory category);

private:
    QDateTime now() const;

    QList<CleanupRule> rules_;
    Now now_;
};

} // namespace corvane
