/*
 * Declares an error with a single case, which therefore stores nothing and answers every question
 * about itself with a constant.
 */
#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// Why the background-item scan read nothing.
class BackgroundItemScanError final : public AppError {
public:
    enum class Case { noReadableLocations };

    static BackgroundItemScanError noReadableLocations() { return BackgroundItemScanError(); }

    Case errorCase() const { return Case::noReadableLocations; }
    QString description() const override;

    // Without stored state two of these cannot differ; a second case would need a field compared
    // here.
    bool operator==(const BackgroundItemScanError&) const { return true; }

private:
    BackgroundItemScanError() = default;
};

} // namespace corvane
