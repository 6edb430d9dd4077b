#pragma once

#include <optional>

namespace corvane {

struct PhotoItem;

// How far apart two photos' visual signatures are.
struct VisualSignatureDistance {
    double color = 0; // mean absolute byte difference, 0…255
    double structure = 0; // mean difference of luminance, each side centred on its own mean

    bool operator==(const VisualSignatureDistance&) const = default;
};

// None when the signatures differ in length, are shorter than one pixel or are not whole pixels.
// A change of overall brightness alone adds nothing to the structure difference.
std::optional<VisualSignatureDistance> visualSignatureDistance(const PhotoItem& first, const PhotoItem& second);

} // namespace corvane
