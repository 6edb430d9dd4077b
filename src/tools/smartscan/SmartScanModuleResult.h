#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace corvane {

// What one module of a Smart Scan produced, or why it produced nothing. Comparable only when
// the value is.
template <typename Value>
class SmartScanModuleResult {
public:
    // Unavailable without a reason, until a module reports.
    SmartScanModuleResult() = default;

    static SmartScanModuleResult completed(Value value) { return SmartScanModuleResult(std::move(value)); }
    static SmartScanModuleResult unavailable(QString reason)
    {
        return SmartScanModuleResult(Unavailable{std::move(reason)});
    }

    bool isCompleted() const { return std::holds_alternative<Value>(state_); }
    // Each is present only in its own case.
    const Value* completedValue() const { return std::get_if<Value>(&state_); }
    const QString* unavailableReason() const
    {
        const Unavailable* unavailable = std::get_if<Unavailable>(&state_);
        return unavailable ? &unavailable->reason : nullptr;
    }

    bool operator==(const SmartScanModuleResult&) const = default;

private:
    struct Unavailable {
        QString reason; // shown in the module's place
        bool operator==(const Unavailable&) const = default;
    };

    explicit SmartScanModuleResult(Value value)
        : state_(std::in_place_type<Value>, std::move(value))
    {
    }
    explicit SmartScanModuleResult(Unavailable unavailable)
        : state_(std::move(unavailable))
    {
    }

    std::variant<Unavailable, Value> state_;
};

} // namespace corvane
