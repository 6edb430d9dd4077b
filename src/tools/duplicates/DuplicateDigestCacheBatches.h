#pragma once

#include "tools/duplicates/DuplicateCandidateFile.h"
#include "tools/duplicates/DuplicateFingerprintPass.h"

#include "storage/fingerprints/ContentFingerprintCache.h"

#include <stop_token>
#include <vector>

namespace corvane {

class BoundedTaskGroup;

// Hands a pass's new digests to the cache in one batch.
void storeNewDigests(ContentFingerprintCache& cache, FingerprintPassKind kind, const NewDigests& digests);

// The cache's answers for the candidates of a pass, in their order.
FingerprintDigestAnswers lookUpDigests(ContentFingerprintCache& cache, FingerprintPassKind kind,
                                       const std::vector<const DuplicateCandidateFile*>& candidates,
                                       const BoundedTaskGroup& jobs, const std::stop_token& stop);

} // namespace corvane
