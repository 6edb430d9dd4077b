#pragma once

#include "tools/screenshots/ScreenshotClassificationFacts.h"
#include "tools/screenshots/ScreenshotConfidence.h"
#include "tools/screenshots/ScreenshotEvidence.h"

#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// A classifier's verdict: how sure, and why (never empty).
struct ScreenshotClassification {
    ScreenshotConfidence confidence = ScreenshotConfidence::likely;
    QSet<ScreenshotEvidence> evidence;

    bool operator==(const ScreenshotClassification&) const = default;
};

// Decides from a file's facts whether it is a screenshot. Confirmed only on strong evidence (the
// index's mark or capture type, a recognised producer); likely only when a screenshot-style name
// with a date and time lies in the capture folder and carries no camera metadata. Reads no files,
// keeps no state; safe from any thread.
class ScreenshotClassifier {
public:
    // Producers that count as strong evidence, trimmed and lower-cased here. The application
    // gives none, so as built the producer rule never fires.
    explicit ScreenshotClassifier(const QSet<QString>& recognizedProducerValues = {});

    const QSet<QString>& recognizedProducerValues() const { return recognizedProducerValues_; }

    // None when the file is not a screenshot.
    std::optional<ScreenshotClassification> classify(const ScreenshotClassificationFacts& facts) const;

    // Whether the file could still be a screenshot whatever its picture holds (its producer and
    // camera metadata): false when what is known without opening it already rules it out. A
    // recognised producer could always confirm it.
    bool mayAccept(const ScreenshotClassificationFacts& factsWithoutPicture) const;

private:
    QSet<QString> recognizedProducerValues_;
};

// Whether a file name (extension dropped) starts with the configured prefix, trimmed, ignoring case
// and accents, and the prefix ends the name or is followed by whitespace. A missing or blank
// prefix never matches.
bool matchesConfiguredScreenshotPrefix(const QString& filename, const std::optional<QString>& prefix);

} // namespace corvane
