#pragma once

#include <QString>

#include <optional>
#include <span>

class QLocale;

namespace corvane {

// The choices the start card and the scanning page of every tool make from what they are
// given: where the headline is accented, how far the folder has dropped, how full it is,
// what its label reads and which layout fits.
namespace ToolHero {

// The headline around its accent word, split when the word occurs exactly once.
struct HeadlineSplit {
    QString before;
    QString after;
};
// None when the word is empty, absent or occurs more than once: the headline then shows
// whole, unaccented.
std::optional<HeadlineSplit> splitHeadline(const QString& headline, const QString& accentWord);

// The start card's folder drop (0 at rest, 1 sunk): it falls from 1 to 0 over the last
// 65 % of the page's arrival and is sunk again from the middle of its departure on.
double idleFolderDrop(double arrival, double departure);

// Papers in the scanning folder: 1 to 5, one more each 2/9 of the way; 3 without a
// fraction, 1 for a fraction that is negative or not a number.
int scanningPapers(std::optional<double> fraction);

// The scanning folder's value line: the bytes found in the file style with zero written
// as a number, else the items found with the locale's grouping, else "Comparing…".
QString scanningFolderValue(std::optional<qint64> foundBytes, std::optional<qint64> foundCount, const QLocale& locale);

// Of layouts in order of preference, each needing a length, the first that fits the
// available length; the last when none does.
std::size_t firstThatFits(std::span<const double> needed, double available);

// One of the start card's two sizes.
struct IdleLayout {
    bool compact = false;
    double scale = 1; // of the folder
    double columnWidth = 0; // of the text column
    double gap = 0; // between the folder and the column
    double frameWidth = 0;
    double padding = 0; // on each side
};
inline constexpr double kIdleFrameHeight = 420;
// Wide when its frame and padding fit the width, else compact.
IdleLayout idleLayout(double availableWidth);

// The stacked scanning page needs its own height; side by side is the fallback.
enum class ScanningLayout { stacked, sideBySide };
ScanningLayout scanningLayout(double availableHeight, double stackedHeight, double sideBySideHeight);

} // namespace ToolHero
} // namespace corvane
