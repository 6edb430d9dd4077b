#include "tools/screenshots/ScreenshotClassifier.h"

#include <QChar>
#include <QRegularExpression>
#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace corvane {

namespace {

// Trimmed of whitespace and newlines at both ends, then lower-cased without regard to locale.
QString normalizedScreenshotText(const QString& text)
{
    return text.trimmed().toLower();
}

const QSet<QString>& recognizedScreenshotCaptureTypes()
{
    static const QSet<QString> types{QStringLiteral("display"), QStringLiteral("selection"), QStringLiteral("window")};
    return types;
}

// A date of four digits and two short fields, then a time of hours and minutes with optional
// seconds and AM or PM. Unicode properties make \d, \s and \b mean what the index's engine means.
const QRegularExpression& screenshotTimestampPattern()
{
    static const QRegularExpression pattern = [] {
        QRegularExpression compiled(
            QStringLiteral(R"(\b\d{4}[-.]\d{1,2}[-.]\d{1,2}\b.*\b\d{1,2}[.:-]\d{2}(?:[.:-]\d{2})?(?:\s*[AP]M)?\b)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        compiled.optimize(); // compiled here, once, before any thread shares it
        return compiled;
    }();
    return pattern;
}

// The form prefix tests compare: decomposed, combining marks dropped, case-folded; so "Écran",
// "ecran" and "E\u0301cran" read alike.
QString screenshotPrefixFolded(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (const char32_t character : decomposed.toUcs4()) {
        if (!QChar::isMark(character))
            kept.append(QString::fromUcs4(&character, 1));
    }
    return kept.toCaseFolded();
}

// Whether the folded base name starts with the folded prefix; with `wholeWord`, the prefix must
// also end the name or be followed by whitespace.
bool screenshotNameStartsWith(const QString& foldedBaseName, const QString& foldedPrefix, bool wholeWord)
{
    // A prefix of marks alone folds to nothing, which must not match every name.
    if (foldedPrefix.isEmpty() || !foldedBaseName.startsWith(foldedPrefix))
        return false;
    if (!wholeWord || foldedBaseName.size() == foldedPrefix.size())
        return true;
    const QStringView rest = QStringView(foldedBaseName).mid(foldedPrefix.size());
    const char32_t next = rest.front().isHighSurrogate() && rest.size() > 1 ? QChar::surrogateToUcs4(rest[0], rest[1])
                                                                            : char32_t(rest.front().unicode());
    return QChar::isSpace(next);
}

// The names macOS gives screenshots, each ending in one space, folded once.
const QStringList& standardScreenshotPrefixesFolded()
{
    static const QStringList prefixes{screenshotPrefixFolded(u"Screenshot "), screenshotPrefixFolded(u"Screen Shot ")};
    return prefixes;
}

bool configuredScreenshotPrefixMatches(const QString& foldedBaseName, const std::optional<QString>& prefix)
{
    const QString trimmed = prefix ? prefix->trimmed() : QString();
    return !trimmed.isEmpty() && screenshotNameStartsWith(foldedBaseName, screenshotPrefixFolded(trimmed), true);
}

// The name without its extension: the last dot and what follows, unless the dot opens the name.
QString screenshotBaseName(const QString& filename)
{
    const qsizetype dot = filename.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? filename.left(dot) : filename;
}

} // namespace

bool matchesConfiguredScreenshotPrefix(const QString& filename, const std::optional<QString>& prefix)
{
    return configuredScreenshotPrefixMatches(screenshotPrefixFolded(screenshotBaseName(filename)), prefix);
}

ScreenshotClassifier::ScreenshotClassifier(const QSet<QString>& recognizedProducerValues)
{
    for (const QString& value : recognizedProducerValues)
        recognizedProducerValues_.insert(normalizedScreenshotText(value));
}

std::optional<ScreenshotClassification> ScreenshotClassifier::classify(const ScreenshotClassificationFacts& facts) const
{
    QSet<ScreenshotEvidence> evidence;
    if (facts.spotlightIsScreenCapture.value_or(false))
        evidence.insert(ScreenshotEvidence::spotlightScreenCapture());
    if (facts.spotlightCaptureType) {
        const QString captureType = normalizedScreenshotText(*facts.spotlightCaptureType);
        if (recognizedScreenshotCaptureTypes().contains(captureType))
            evidence.insert(ScreenshotEvidence::spotlightCaptureType(captureType));
    }
    if (facts.imageProducer && recognizedProducerValues_.contains(normalizedScreenshotText(*facts.imageProducer)))
        evidence.insert(ScreenshotEvidence::imageProducer(*facts.imageProducer));
    if (!evidence.isEmpty())
        return ScreenshotClassification{ScreenshotConfidence::confirmed, evidence};

    const QString baseName = screenshotBaseName(facts.filename);
    const QString foldedBaseName = screenshotPrefixFolded(baseName);
    const bool configuredPrefixMatches = configuredScreenshotPrefixMatches(foldedBaseName, facts.configuredNamePrefix);
    const bool standardNameMatches = std::any_of(
        standardScreenshotPrefixesFolded().cbegin(), standardScreenshotPrefixesFolded().cend(),
        [&foldedBaseName](const QString& prefix) { return screenshotNameStartsWith(foldedBaseName, prefix, false); });
    const bool timestampMatches = screenshotTimestampPattern().match(baseName).hasMatch();

    if (!(configuredPrefixMatches || standardNameMatches) || !timestampMatches || !facts.isInConfiguredLocation
        || facts.hasCameraMetadata)
        return std::nullopt;
    if (configuredPrefixMatches)
        evidence.insert(ScreenshotEvidence::configuredNamePrefix());
    if (standardNameMatches)
        evidence.insert(ScreenshotEvidence::recognizedScreenshotName());
    evidence.insert(ScreenshotEvidence::timestampShapedName());
    evidence.insert(ScreenshotEvidence::configuredCaptureLocation());
    return ScreenshotClassification{ScreenshotConfidence::likely, evidence};
}

bool ScreenshotClassifier::mayAccept(const ScreenshotClassificationFacts& factsWithoutPicture) const
{
    if (!recognizedProducerValues_.isEmpty())
        return true;
    // Without a producer to recognise, the picture can only keep a file from being likely.
    ScreenshotClassificationFacts mostFavourable = factsWithoutPicture;
    mostFavourable.imageProducer.reset();
    mostFavourable.hasCameraMetadata = false;
    return classify(mostFavourable).has_value();
}

} // namespace corvane
