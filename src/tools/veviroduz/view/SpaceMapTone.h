#pragma once

#include "ui/LFFolderKind.h"

#include <QColor>

namespace corvane {

// The four colours a slice of the map is drawn in, all taken from a folder kind's icon
// palette and the same in every look.
struct SpaceMapTone {
    QColor top;
    QColor bottom;
    QColor back;
    QColor text;

    bool operator==(const SpaceMapTone&) const = default;

    static SpaceMapTone of(LFFolderKind kind);
};

} // namespace corvane
