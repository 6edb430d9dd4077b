#include "tools/junk/JunkCleanupOutcome.h"

#include <QHash>

namespace corvane {

namespace {

constexpr const char16_t* dispositionTexts[] = { u"deleted", u"skipped", u"failed" };

} // namespace

QString toString(JunkCleanupOutcomeDisposition disposition)
{
    return QString::fromUtf16(dispositionTexts[static_cast<std::size_t>(disposition)]);
}

std::optional<JunkCleanupOutcomeDisposition> junkCleanupOutcomeDispositionFromString(const QString& rawValue)
{
    for (std::size_t index = 0; index < std::size(dispositionTexts); ++index) {
        if (rawValue == QStringView(dispositionTexts[index]))
            return static_cast<JunkCleanupOutcomeDisposition>(index);
    }
    return std::nullopt;
}

size_t qHash(JunkCleanupOutcomeDisposition disposition, size_t seed) noexcept
{
    return qHash(QStringView(dispositionTexts[static_cast<std::size_t>(disposition)]), seed);
}

} // namespace corvane
