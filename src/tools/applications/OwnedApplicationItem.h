#pragma once

#include "tools/applications/ApplicationDataCategory.h"
#include "tools/applications/ApplicationExclusivityLevel.h"
#include "tools/applications/ApplicationFileCandidate.h"
#include "tools/applications/ApplicationItemReviewStatus.h"
#include "tools/applications/ApplicationOwnershipEvidence.h"
#include "tools/applications/ApplicationRemovalSupport.h"

#include <QSet>
#include <QString>

namespace corvane {

// One file or folder an application owns, with the evidence and the verdict on removing it.
// Its identity is its candidate's id: the selection, the removal progress and the receipt
// key by it.
struct OwnedApplicationItem {
    ApplicationFileCandidate candidate;
    ApplicationDataCategory category = ApplicationDataCategory::application;
    ApplicationOwnershipEvidence evidence;
    ApplicationExclusivityLevel exclusivity = ApplicationExclusivityLevel::unknown;
    ApplicationRemovalSupport removalSupport = ApplicationRemovalSupport::supported;
    QSet<QString> referencedByApplications; // the other claimants; empty unless shared

    const QString& id() const { return candidate.id; }

    // Worked out from the fields each time. Only the location being a link enters it, not a
    // link found inside: the plan check and the removal judge those per category.
    ApplicationItemReviewStatus reviewStatus() const;

    bool operator==(const OwnedApplicationItem&) const = default;
};

} // namespace corvane
