#include "tools/applications/OwnedApplicationItem.h"

namespace corvane {

ApplicationItemReviewStatus OwnedApplicationItem::reviewStatus() const
{
    // The first that holds wins: a link is never removed, whatever else is known of it.
    if (candidate.isSymbolicLink)
        return ApplicationItemReviewStatus::blocked;
    if (exclusivity == ApplicationExclusivityLevel::shared)
        return ApplicationItemReviewStatus::shared;
    if (evidence.evidenceCase == ApplicationOwnershipEvidence::Case::none)
        return ApplicationItemReviewStatus::noEvidence;
    if (removalSupport != ApplicationRemovalSupport::supported)
        return ApplicationItemReviewStatus::vendorAction;
    if (exclusivity == ApplicationExclusivityLevel::unknown)
        return ApplicationItemReviewStatus::needsReview;
    return ApplicationItemReviewStatus::recommended;
}

} // namespace corvane
