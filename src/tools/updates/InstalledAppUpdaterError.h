#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

#include <cstdint>

namespace corvane {

// A failure of the update check, each with its fixed sentence.
class InstalledAppUpdaterError final : public AppError {
public:
    enum class Case : std::uint8_t {
        metadataUnavailable, // every examined source failed and nothing was found
        invalidAppStoreResponse,
        invalidVivuvarFeed,
        noSelection,
    };

    explicit InstalledAppUpdaterError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    bool operator==(const InstalledAppUpdaterError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

size_t qHash(const InstalledAppUpdaterError& error, size_t seed = 0) noexcept;

} // namespace corvane
