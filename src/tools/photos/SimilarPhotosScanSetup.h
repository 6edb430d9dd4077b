#pragma once

#include "tools/photos/SimilarPhotosScanJob.h"

namespace corvane {

class AppPaths;
class ContentFingerprintCache;

// What `services` leaves empty, filled with the application's own: the walk over the standard
// directory reader, the detection (and its statistics) over `cache` or, when null, the shared
// fingerprint cache, the host's photo library without feature prints, and the prints kept in the
// caches folder of `paths`. The walk and the detection are made by the first scan, so building
// the tool opens nothing.
SimilarPhotosScanServices withApplicationSimilarPhotosScanServices(SimilarPhotosScanServices services,
                                                                   ContentFingerprintCache* cache,
                                                                   const AppPaths& paths);

} // namespace corvane
