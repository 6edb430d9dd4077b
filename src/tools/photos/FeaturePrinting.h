#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace corvane {

// Image feature prints: a compact description of what a picture shows, kept as opaque bytes,
// and how far apart two of them are (0 for the same picture). May be called from several
// threads at once.
class FeaturePrinting {
public:
    virtual ~FeaturePrinting() = default;

    // None when no print can be made of the image.
    virtual std::optional<QByteArray> featurePrint(const QImage& image) const = 0;
    // None when either print cannot be read or the two cannot be compared.
    virtual std::optional<float> distance(const QByteArray& print, const QByteArray& other) const = 0;

protected:
    FeaturePrinting() = default;
    FeaturePrinting(const FeaturePrinting&) = default;
    FeaturePrinting& operator=(const FeaturePrinting&) = default;
};

// A host without feature prints: none is ever made or compared.
class UnavailableFeaturePrinting final : public FeaturePrinting {
public:
    std::optional<QByteArray> featurePrint(const QImage&) const override { return std::nullopt; }
    std::optional<float> distance(const QByteArray&, const QByteArray&) const override { return std::nullopt; }
};

} // namespace corvane
