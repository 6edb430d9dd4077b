#pragma once

namespace corvane {

// How the elements of a page follow a page change. arrival runs 0 → 1 while the page
// comes in (1 outside a change), departure 0 → 1 while it goes (0 outside a change).
// Values outside 0…1 (a spring's overshoot) and values that are not numbers are clamped.
namespace PageMotion {

// How far a living folder's front has leaned open: upright and its content hidden during
// the first half of the arrival, opening with a cubic ease-out over the second half, and
// folded back within the first 30 % of the departure.
double leanProgress(double arrival, double departure);

struct Stagger {
    double opacity = 1;
    double offset = 0; // points, positive is downward
};

// One element of a page by its slot: a lower slot arrives and leaves earlier. An element
// rises 6 points into place as it arrives and 4 more as it leaves. Slots 0 to 12 are in
// place once the page has arrived; from slot 13 on an element never shows.
Stagger staggeredProgress(int slot, double arrival, double departure);

// The arriving page: opaque from 60 % of its arrival on.
double arrivingOpacity(double progress);

// The arriving page's window-coloured backing, which hides the leaving page, except while
// a start page replaces a start page.
double arrivingBackingOpacity(double progress, bool overStartPage, bool arrivingIsStartPage);

// The leaving page: unchanged for the first quarter, then fading linearly.
double leavingOpacity(double progress);

// Sinking a folder's contents: moved down by 80 × drop × depth and faded by drop.
struct InsideDrop {
    double offset = 0;
    double opacity = 1;
};
InsideDrop insideDrop(double drop, double depth);

// Seconds of a page change: linear with motion, an ease-in-out fade when reduced.
inline constexpr double kPageChangeSeconds = 0.5;
inline constexpr double kReducedChangeSeconds = 0.15;

} // namespace PageMotion
} // namespace corvane
