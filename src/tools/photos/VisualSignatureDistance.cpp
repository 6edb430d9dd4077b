/*
 * Compares two signatures of three bytes per pixel in two ways: byte by byte for colour, and by
 * luminance relative to each side's mean for structure. The length check comes first, because the
 * loops and divisions after it rely on equal, non-empty, whole-pixel data.
 */
#include "tools/photos/VisualSignatureDistance.h"

#include "tools/photos/PhotoItem.h"

#include <cstdlib>
#include <vector>

namespace corvane {

namespace {

std::vector<int> signatureLuminances(const QByteArray& signature)
{
    std::vector<int> luminances;
    luminances.reserve(size_t(signature.size() / 3));
    const auto* bytes = reinterpret_cast<const uchar*>(signature.constData());
    // The weights add up to 256, so the result stays within 0 to 255: white gives 255 * 256 / 256
    // = 255.
    for (qsizetype at = 0; at + 2 < signature.size(); at += 3)
        luminances.push_back((77 * bytes[at] + 150 * bytes[at + 1] + 29 * bytes[at + 2]) / 256);
    return luminances;
}

int meanSignatureLuminance(const std::vector<int>& luminances)
{
    long long sum = 0;
    for (const int luminance : luminances)
        sum += luminance;
    // Needs at least one luminance, which the caller's length check ensures. The mean is
    // truncated.
    return int(sum / qsizetype(luminances.size()));
}

} // namespace

std::optional<VisualSignatureDistance> visualSignatureDistance(const PhotoItem& first, const PhotoItem& second)
{
    const QByteArray& left = first.visualSignature;
    const QByteArray& right = second.visualSignature;
    if (left.size() != right.size() || left.size() < 3 || left.size() % 3 != 0)
        return std::nullopt;

    long long colorSum = 0;
    for (qsizetype at = 0; at < left.size(); ++at)
        colorSum += std::abs(int(uchar(left[at])) - int(uchar(right[at])));

    const std::vector<int> leftLuminances = signatureLuminances(left);
    const std::vector<int> rightLuminances = signatureLuminances(right);
    const int leftMean = meanSignatureLuminance(leftLuminances);
    const int rightMean = meanSignatureLuminance(rightLuminances);
    long long structureSum = 0;
    // Luminances 10, 20 against 110, 120 have means 15 and 115, so both sides become -5, 5 and the
    // sum is 0.
    for (size_t pixel = 0; pixel < leftLuminances.size(); ++pixel)
        structureSum += std::abs((leftLuminances[pixel] - leftMean) - (rightLuminances[pixel] - rightMean));

    return VisualSignatureDistance{double(colorSum) / double(left.size()),
                                   double(structureSum) / double(leftLuminances.size())};
}

} // namespace corvane
