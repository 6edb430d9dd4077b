#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QtCore/qobjectdefs.h>

#include <optional>
#include <span>

namespace corvane {

class UserDefaults;

// The sidebar mascot's moods: which idle motion and which eyes it shows.
class SidebarFuzzle {
    Q_GADGET

public:
    enum class Mood { Resting, Awake, Hopping, Happy, Worried, Asleep };
    Q_ENUM(Mood)
};

// The mascot figure's eyes.
class CorvaneFigure {
    Q_GADGET

public:
    enum class Eyes { Sleepy, Open, Happy, Worried, Wink };
    Q_ENUM(Eyes)
};

// What the mascot plays on a double click (a trick) and on a triple click (a grow), in their
// declared order.
class FuzzleMoves {
    Q_GADGET

public:
    enum class Trick { Wave, Sneeze, Jump, Stripe, Shake, DoubleSneeze, Giggle, Startled, Recoil };
    Q_ENUM(Trick)
    enum class Grow { Pop, Rise, Balloon, Wink, Spurt, Lean };
    Q_ENUM(Grow)
};

using FuzzleTrick = FuzzleMoves::Trick;
using FuzzleGrow = FuzzleMoves::Grow;

std::span<const FuzzleTrick> allFuzzleTricks();
// A trick is stored as its place in that order, 0 to 8; any other integer is no trick.
std::optional<FuzzleTrick> fuzzleTrickFromStoredValue(qint64 value);
std::span<const FuzzleGrow> allFuzzleGrows();
// A grow is stored as its place in that order, 0 to 5; any other integer is no grow.
std::optional<FuzzleGrow> fuzzleGrowFromStoredValue(qint64 value);

// How the mascot looks and how big it is drawn; both are chosen by the user and stored.
class FuzzleLook {
    Q_GADGET

public:
    enum class Style {
        Coral,
        Mint,
        Lavender,
        Sunny,
        Sky,
        Midnight,
        Bubblegum,
        Duster,
        Broom,
        Ghost,
        Bandana,
        Specs,
        Bow,
        Pirate,
    };
    Q_ENUM(Style)
    enum class Size { Small, Medium, Large, ExtraLarge };
    Q_ENUM(Size)
};

using FuzzleStyle = FuzzleLook::Style;
using FuzzleSize = FuzzleLook::Size;

inline QString showsFuzzleKey()
{
    return QStringLiteral("sidebar.showsFuzzle");
}
inline QString fuzzleStyleKey()
{
    return QStringLiteral("sidebar.fuzzleStyle");
}
inline QString fuzzleSizeKey()
{
    return QStringLiteral("sidebar.fuzzleSize");
}

// Every style, coral to pirate: the order every list of styles follows.
std::span<const FuzzleStyle> allFuzzleStyles();

// The stored text of a style ("coral"); an exact match of one of them, or none.
QString toString(FuzzleStyle style);
std::optional<FuzzleStyle> fuzzleStyleFromString(QStringView text);

// What the style picker shows of a style: "Coral", "The original".
QString fuzzleStyleTitle(FuzzleStyle style);
QString fuzzleStyleTagline(FuzzleStyle style);

// Every size, small to extra large.
std::span<const FuzzleSize> allFuzzleSizes();

// A size is stored as its side length in points: 20, 24, 28 or 32.
int fuzzlePoints(FuzzleSize size);
std::optional<FuzzleSize> fuzzleSizeFromPoints(qint64 points);

// "Small", "Medium", "Large", "Extra large".
QString fuzzleSizeTitle(FuzzleSize size);

// The stored settings; anything missing or unknown reads as the default (shown, coral, small).
bool storedShowsFuzzle(const UserDefaults& defaults);
FuzzleStyle storedFuzzleStyle(const UserDefaults& defaults);
FuzzleSize storedFuzzleSize(const UserDefaults& defaults);

} // namespace corvane
