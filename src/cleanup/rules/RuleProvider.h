#pragma once

#include <QList>

#include <optional>

class QString;

namespace corvane {

struct CleanupRule;

// The source of cleanup rules for the preflight. Blocking calls; safe from any thread.
class RuleProvider {
public:
    virtual ~RuleProvider() = default;

    // The rule with exactly this identifier, or none. Throws CleanupRuleValidationError when
    // the provider's rule set is not valid, whatever identifier is asked for.
    virtual std::optional<CleanupRule> rule(const QString& identifier) const = 0;

    // Every rule, after the same validation.
    virtual QList<CleanupRule> validatedRules() const = 0;
};

} // namespace corvane
