#include "ui/Fuzzle.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/UserDefaults.h"

#include <array>

namespace corvane {
namespace {

constexpr std::array kTricks = {FuzzleTrick::Wave,   FuzzleTrick::Sneeze,   FuzzleTrick::Jump,
                                FuzzleTrick::Stripe, FuzzleTrick::Shake,    FuzzleTrick::DoubleSneeze,
                                FuzzleTrick::Giggle, FuzzleTrick::Startled, FuzzleTrick::Recoil};
constexpr std::array kGrows = {FuzzleGrow::Pop,  FuzzleGrow::Rise,  FuzzleGrow::Balloon,
                               FuzzleGrow::Wink, FuzzleGrow::Spurt, FuzzleGrow::Lean};

constexpr auto kStyleTexts = enumTexts<FuzzleStyle>({
    {FuzzleStyle::Coral, u"coral"},
    {FuzzleStyle::Mint, u"mint"},
    {FuzzleStyle::Lavender, u"lavender"},
    {FuzzleStyle::Sunny, u"sunny"},
    {FuzzleStyle::Sky, u"sky"},
    {FuzzleStyle::Midnight, u"midnight"},
    {FuzzleStyle::Bubblegum, u"bubblegum"},
    {FuzzleStyle::Duster, u"duster"},
    {FuzzleStyle::Broom, u"broom"},
    {FuzzleStyle::Ghost, u"ghost"},
    {FuzzleStyle::Bandana, u"bandana"},
    {FuzzleStyle::Specs, u"specs"},
    {FuzzleStyle::Bow, u"bow"},
    {FuzzleStyle::Pirate, u"pirate"},
});

struct SizeRow {
    FuzzleSize size;
    int points;
};
constexpr std::array<SizeRow, 4> kSizes = {{
    {FuzzleSize::Small, 20},
    {FuzzleSize::Medium, 24},
    {FuzzleSize::Large, 28},
    {FuzzleSize::ExtraLarge, 32},
}};

} // namespace

std::span<const FuzzleTrick> allFuzzleTricks()
{
    return kTricks;
}

std::span<const FuzzleGrow> allFuzzleGrows()
{
    return kGrows;
}

QString toString(FuzzleStyle style)
{
    return kStyleTexts.text(style);
}

std::optional<FuzzleStyle> fuzzleStyleFromString(QStringView text)
{
    return kStyleTexts.value(text);
}

int fuzzlePoints(FuzzleSize size)
{
    for (const SizeRow& row : kSizes) {
        if (row.size == size)
            return row.points;
    }
    return kSizes.front().points;
}

std::optional<FuzzleSize> fuzzleSizeFromPoints(qint64 points)
{
    for (const SizeRow& row : kSizes) {
        if (row.points == points)
            return row.size;
    }
    return std::nullopt;
}

bool storedShowsFuzzle(const UserDefaults& defaults)
{
    return defaults.boolValue(showsFuzzleKey()).value_or(true);
}

FuzzleStyle storedFuzzleStyle(const UserDefaults& defaults)
{
    const std::optional<QString> text = defaults.stringValue(fuzzleStyleKey());
    return text ? fuzzleStyleFromString(*text).value_or(FuzzleStyle::Coral) : FuzzleStyle::Coral;
}

FuzzleSize storedFuzzleSize(const UserDefaults& defaults)
{
    const std::optional<qint64> points = defaults.integerValue(fuzzleSizeKey());
    return points ? fuzzleSizeFromPoints(*points).value_or(FuzzleSize::Small) : FuzzleSize::Small;
}

} // namespace corvane
