#pragma once

namespace corvane {

// The geometry of the flat folder drawing: a tab, a back panel, up to five papers and a
// front flap over a glow, in a drawing of width × height points. Open and sink are
// fractions so that springs can run between the states.
namespace FolderViewLayout {

inline constexpr int kMostPapers = 5;

// How many papers are drawn for a count: at most five, none for a negative count.
int drawnPapers(int papers);

// Nothing is drawn in a space of 1 point or less, or one that is not finite.
bool drawable(double width, double height);

// The corner unit every radius of the drawing derives from.
double cornerUnit(double width, double height);

struct Paper {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0; // degrees, clockwise
};

// Paper index (0 the lowest) of a folder open by openness (0 closed, 1 open); sink 1 puts
// the paper a quarter of its height lower, where the newest one starts while filling.
Paper paper(int index, double width, double height, double openness, double sink);

// The glow under the folder: none in the dark, brighter when open.
double glowOpacity(double openness, bool dark);

// The front flap leans back by this many degrees when open, unless motion is reduced.
double frontTilt(double openness, bool reduceMotion);

} // namespace FolderViewLayout
} // namespace corvane
