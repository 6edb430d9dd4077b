#pragma once

#include "tools/duplicates/DuplicateScanJob.h"

namespace corvane {

// How Duplicates scans in the application: the preparation walks with the standard directory
// reader and asks the home folder's disk index, the detector keeps its digests in the shared
// fingerprint cache and checks each copy again before a removal. Both are made when first used,
// so building the tools opens neither.
DuplicateScanServices applicationDuplicateScanServices();

} // namespace corvane
