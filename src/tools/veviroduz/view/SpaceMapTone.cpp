#include "tools/veviroduz/view/SpaceMapTone.h"

namespace corvane {

SpaceMapTone SpaceMapTone::of(LFFolderKind kind)
{
    const LFFolderPalette palette = folderKindPalette(kind);
    // The folder icon's glyph ink: black at 32 %.
    return {QColor::fromRgb(palette.frontTop), QColor::fromRgb(palette.frontBottom), QColor::fromRgb(palette.back),
            QColor::fromRgbF(0, 0, 0, 0.32f)};
}

} // namespace corvane
