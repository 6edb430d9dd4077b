/*
 * Keeps the mascot's moves, styles and sizes in constant tables and answers lookups over them. The
 * public functions either hand out a span over a table or search one, so titles, stored forms and
 * list orders come from the same rows. The settings readers at the end pass what is stored through
 * those same lookups and turn a missing or unknown value into a default. Nothing here changes at
 * run time, so calls need no order.
 */
#include "ui/Fuzzle.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/UserDefaults.h"

#include <array>

namespace corvane {
namespace {

// A trick's place here is its stored value: 0 reads back as Wave, 8 as Recoil. Moving or inserting
// an entry changes what already stored numbers mean.
constexpr std::array kTricks = {FuzzleTrick::Wave,   FuzzleTrick::Sneeze,   FuzzleTrick::Jump,
                                FuzzleTrick::Stripe, FuzzleTrick::Shake,    FuzzleTrick::DoubleSneeze,
                                FuzzleTrick::Giggle, FuzzleTrick::Startled, FuzzleTrick::Recoil};
// Bound by the same rule as the tricks: the index is what is stored, 0 for Pop up to 5 for Lean.
constexpr std::array kGrows = {FuzzleGrow::Pop,  FuzzleGrow::Rise,  FuzzleGrow::Balloon,
                               FuzzleGrow::Wink, FuzzleGrow::Spurt, FuzzleGrow::Lean};

// Serves both writing and reading a style. Changing a text here makes a stored one unknown, and
// the setting then reads as Coral.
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

constexpr std::array kStyles = kStyleTexts.values();

struct StyleWords {
    FuzzleStyle style;
    const char16_t* title;
    const char16_t* tagline;
};
// The length is written out: a fifteenth row would not compile, but a missing one would leave an
// empty row with null texts at the end.
constexpr std::array<StyleWords, 14> kStyleWords = {{
    {FuzzleStyle::Coral, u"Coral", u"The original"},
    {FuzzleStyle::Mint, u"Mint", u"Fresh and calm"},
    {FuzzleStyle::Lavender, u"Lavender", u"The quietest"},
    {FuzzleStyle::Sunny, u"Sunny", u"Warm and cheerful"},
    {FuzzleStyle::Sky, u"Sky", u"Clear blue"},
    {FuzzleStyle::Midnight, u"Midnight", u"Made for Dark Mode"},
    {FuzzleStyle::Bubblegum, u"Bubblegum", u"Polka dots"},
    {FuzzleStyle::Duster, u"Duster", u"A fluffy cousin"},
    {FuzzleStyle::Broom, u"Broom", u"The country cousin"},
    {FuzzleStyle::Ghost, u"Ghost", u"Friendly, a bit spooky"},
    {FuzzleStyle::Bandana, u"Bandana", u"Ready to work"},
    {FuzzleStyle::Specs, u"Specs", u"Reads every file name"},
    {FuzzleStyle::Bow, u"Bow", u"Dressed up"},
    {FuzzleStyle::Pirate, u"Pirate", u"Arr"},
}};

// Returns a reference into the constant table, so it stays valid. A style without a row gets the
// first row's words, Coral's.
const StyleWords& fuzzleStyleWords(FuzzleStyle style)
{
    for (const StyleWords& row : kStyleWords) {
        if (row.style == style)
            return row;
    }
    return kStyleWords.front();
}

struct SizeRow {
    FuzzleSize size;
    int points;
    const char16_t* title;
};
constexpr std::array<SizeRow, 4> kSizes = {{
    {FuzzleSize::Small, 20, u"Small"},
    {FuzzleSize::Medium, 24, u"Medium"},
    {FuzzleSize::Large, 28, u"Large"},
    {FuzzleSize::ExtraLarge, 32, u"Extra large"},
}};
// Lists the sizes a second time, so a new size must be added both here and to the rows above.
constexpr std::array kSizeCases = {FuzzleSize::Small, FuzzleSize::Medium, FuzzleSize::Large, FuzzleSize::ExtraLarge};

const SizeRow& fuzzleSizeRow(FuzzleSize size)
{
    for (const SizeRow& row : kSizes) {
        if (row.size == size)
            return row;
    }
    return kSizes.front();
}

} // namespace

// The span points at a constant of static lifetime, so callers may keep it.
std::span<const FuzzleTrick> allFuzzleTricks()
{
    return kTricks;
}

std::optional<FuzzleTrick> fuzzleTrickFromStoredValue(qint64 value)
{
    // Checked before the cast, as a negative value would turn into a huge index. With nine tricks,
    // 8 is the last one accepted.
    if (value < 0 || value >= qint64(kTricks.size()))
        return std::nullopt;
    return kTricks[size_t(value)];
}

std::span<const FuzzleGrow> allFuzzleGrows()
{
    return kGrows;
}

std::optional<FuzzleGrow> fuzzleGrowFromStoredValue(qint64 value)
{
    if (value < 0 || value >= qint64(kGrows.size()))
        return std::nullopt;
    return kGrows[size_t(value)];
}

std::span<const FuzzleStyle> allFuzzleStyles()
{
    return kStyles;
}

QString toString(FuzzleStyle style)
{
    return kStyleTexts.text(style);
}

std::optional<FuzzleStyle> fuzzleStyleFromString(QStringView text)
{
    return kStyleTexts.value(text);
}

QString fuzzleStyleTitle(FuzzleStyle style)
{
    return staticText(fuzzleStyleWords(style).title);
}

QString fuzzleStyleTagline(FuzzleStyle style)
{
    return staticText(fuzzleStyleWords(style).tagline);
}

std::span<const FuzzleSize> allFuzzleSizes()
{
    return kSizeCases;
}

int fuzzlePoints(FuzzleSize size)
{
    return fuzzleSizeRow(size).points;
}

QString fuzzleSizeTitle(FuzzleSize size)
{
    return staticText(fuzzleSizeRow(size).title);
}

std::optional<FuzzleSize> fuzzleSizeFromPoints(qint64 points)
{
    // Only an exact side length matches: 24 gives Medium, 25 gives none.
    for (const SizeRow& row : kSizes) {
        if (row.points == points)
            return row.size;
    }
    return std::nullopt;
}

bool storedShowsFuzzle(const UserDefaults& defaults)
{
    // Only a stored false hides the mascot.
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
    // Covers both an absent number and one that is no size, such as 25.
    return points ? fuzzleSizeFromPoints(*points).value_or(FuzzleSize::Small) : FuzzleSize::Small;
}

} // namespace corvane
