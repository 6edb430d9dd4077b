#pragma once

#include <cstdint>

namespace corvane {

// The review verdict of one owned item.
enum class ApplicationItemReviewStatus : std::uint8_t {
    recommended, // evidence, exclusive, removal supported, not a link: ticked by default
    needsReview, // as recommended, but exclusivity cannot be decided: never ticked by default
    shared, // another installed application claims it
    vendorAction, // the vendor's own removal is needed, or none is possible here
    blocked, // the location itself is a symbolic link
    noEvidence, // nothing ties it to the application
};

// Only these two may be ticked, planned and removed.
constexpr bool isSelectable(ApplicationItemReviewStatus status)
{
    return status == ApplicationItemReviewStatus::recommended || status == ApplicationItemReviewStatus::needsReview;
}

} // namespace corvane
