#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// A coded cleanup rule that cannot be read back.
class CleanupRuleCodingError final : public AppError {
public:
    explicit CleanupRuleCodingError(QString sentence)
        : sentence_(std::move(sentence))
    {
    }
    QString description() const override { return sentence_; }

    static CleanupRuleCodingError missingKey(const QString& key);
    static CleanupRuleCodingError wrongType(const QString& key);

private:
    QString sentence_;
};

} // namespace corvane
