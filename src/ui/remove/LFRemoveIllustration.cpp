/*
 * Compares illustrations by the payload their kind uses, and lays file cards out as a fan centred
 * on x = 0.
 */
#include "ui/remove/LFRemoveIllustration.h"

#include "platform/foundation/EnumText.h"

#include <cmath>

namespace corvane {

namespace {

constexpr auto kindNames = enumTexts<LFRemoveIllustration::Kind>({
    {LFRemoveIllustration::Kind::none, u"none"},
    {LFRemoveIllustration::Kind::app, u"app"},
    {LFRemoveIllustration::Kind::files, u"files"},
});

} // namespace

bool LFRemoveIllustration::operator==(const LFRemoveIllustration& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::app:
        return applicationUrl == other.applicationUrl;
    case Kind::files:
        return fileExtensions == other.fileExtensions;
    case Kind::none:
        return true;
    }
    return true;
}

QList<LFRemoveIllustration::FanCard> LFRemoveIllustration::fanCards() const
{
    QList<FanCard> cards;
    // Other kinds give no cards, even if extensions are filled in.
    if (kind != Kind::files)
        return cards;
    const qsizetype count = std::min<qsizetype>(fileExtensions.size(), 3);
    for (qsizetype index = 0; index < count; ++index) {
        // Centred on the middle card: -1, 0, 1 for three, -0.5, 0.5 for two.
        const double x = static_cast<double>(index) - static_cast<double>(count - 1) / 2.0;
        // Outer cards tilt outward and sit lower. Three cards turn by -11, 0 and 11 degrees, at x
        // -40, 0 and 40 and y 16, 8 and 16; two turn by -5.5 and 5.5, at x -20 and 20 and y 12. A
        // single card stays upright at (0, 8).
        cards.append({fileExtensions.at(index), x * 11.0, x * 40.0, std::abs(x) * 8.0 + 8.0});
    }
    return cards;
}

QString toString(LFRemoveIllustration::Kind kind)
{
    return kindNames.text(kind);
}

} // namespace corvane
