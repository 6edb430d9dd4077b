#include "ui/SymbolTable.h"

#include <array>

namespace corvane {
namespace {

struct SymbolRow {
    const char* name;
    const char* stroke;
    const char* fill;
};

// The outline the two shield symbols share.
#define SHIELD "M12 3 L19 6 V11.5 C19 16 16 19.5 12 21 C8 19.5 5 16 5 11.5 V6 Z"

// Line glyphs drawn for this application, one per system symbol name the screens use.
const std::array kSymbols = {
    SymbolRow{"arrow.right", "M5 12 H19 M13 6 L19 12 L13 18", ""},
    SymbolRow{"arrow.clockwise", "M19 12 A7 7 0 1 1 12 5 M9.5 2.5 L12 5 L9.5 7.5", ""},
    SymbolRow{"arrow.counterclockwise", "M5 12 A7 7 0 1 0 12 5 M14.5 2.5 L12 5 L14.5 7.5", ""},
    SymbolRow{"arrow.down.to.line", "M12 4 V15 M7 10.5 L12 15.5 L17 10.5 M5 20 H19", ""},
    SymbolRow{"arrow.triangle.2.circlepath",
              "M5 11 A7 7 0 0 1 17.6 7.5 M18.5 3.8 V8 H14.3 M19 13 A7 7 0 0 1 6.4 16.5 M5.5 20.2 V16 H9.7", ""},
    SymbolRow{"checkmark", "M5 12.5 L10 17.5 L19 7", ""},
    SymbolRow{"checkmark.circle.fill", "",
              "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z M7.2 12.3 L8.6 10.9 L10.8 13.1 L15.4 8.5 L16.8 9.9 L10.8 15.9 Z"},
    SymbolRow{"bolt", "M13 3 L5 13.5 H11.5 L10.5 21 L19 10.5 H12.5 Z", ""},
    SymbolRow{"bolt.fill", "", "M13 3 L5 13.5 H11.5 L10.5 21 L19 10.5 H12.5 Z"},
    SymbolRow{"checkmark.shield", SHIELD " M8.8 12 L11 14.2 L15.3 9.8", ""},
    SymbolRow{"lock.shield", SHIELD " M9.3 11.5 H14.7 V16 H9.3 Z M10.5 11.5 V10 A1.5 1.5 0 0 1 13.5 10 V11.5", ""},
    SymbolRow{"lock", "M7 10.5 H17 A1.5 1.5 0 0 1 18.5 12 V19 A1.5 1.5 0 0 1 17 20.5 H7 A1.5 1.5 0 0 1 5.5 19 V12 "
                      "A1.5 1.5 0 0 1 7 10.5 Z M8.5 10.5 V8 A3.5 3.5 0 0 1 15.5 8 V10.5",
              ""},
    SymbolRow{"eye.fill", "",
              "M2.5 12 C5 7.2 8.5 5.5 12 5.5 C15.5 5.5 19 7.2 21.5 12 C19 16.8 15.5 18.5 12 18.5 C8.5 18.5 5 16.8 2.5 12 Z "
              "M8.6 12 A3.4 3.4 0 1 0 15.4 12 A3.4 3.4 0 1 0 8.6 12 Z "
              "M10.4 12 A1.6 1.6 0 1 0 13.6 12 A1.6 1.6 0 1 0 10.4 12 Z"},
    SymbolRow{"square",
              "M6.5 4 H17.5 A2.5 2.5 0 0 1 20 6.5 V17.5 A2.5 2.5 0 0 1 17.5 20 H6.5 A2.5 2.5 0 0 1 4 17.5 V6.5 A2.5 2.5 0 0 1 6.5 4 Z",
              ""},
    SymbolRow{"checkmark.square.fill", "",
              "M6.5 4 H17.5 A2.5 2.5 0 0 1 20 6.5 V17.5 A2.5 2.5 0 0 1 17.5 20 H6.5 A2.5 2.5 0 0 1 4 17.5 V6.5 A2.5 2.5 0 0 1 6.5 4 Z "
              "M7.2 12.3 L8.6 10.9 L10.8 13.1 L15.4 8.5 L16.8 9.9 L10.8 15.9 Z"},
    SymbolRow{"eye",
              "M2.5 12 C5 7.2 8.5 5.5 12 5.5 C15.5 5.5 19 7.2 21.5 12 C19 16.8 15.5 18.5 12 18.5 C8.5 18.5 5 16.8 2.5 12 Z "
              "M9 12 A3 3 0 1 0 15 12 A3 3 0 1 0 9 12 Z",
              ""},
    SymbolRow{"exclamationmark.triangle", "M12 4 L21 19.5 H3 Z M12 10 V14 M12 16.9 V17", ""},
    SymbolRow{"questionmark.diamond",
              "M12 3 L21 12 L12 21 L3 12 Z M9.8 10 C9.8 7.6 14.2 7.6 14.2 10 C14.2 11.6 12 11.8 12 13.5 M12 16.2 V16.3", ""},
    SymbolRow{"questionmark", "M8.5 8.5 C8.5 3.8 15.5 3.8 15.5 8.5 C15.5 11.3 12 11.7 12 14.8 M12 19 V19.1", ""},
    SymbolRow{"questionmark.app.dashed",
              "M3.5 8 V7 A3.5 3.5 0 0 1 7 3.5 H8 M10.5 3.5 H13.5 M16 3.5 H17 A3.5 3.5 0 0 1 20.5 7 V8 M20.5 10.5 V13.5 "
              "M20.5 16 V17 A3.5 3.5 0 0 1 17 20.5 H16 M13.5 20.5 H10.5 M8 20.5 H7 A3.5 3.5 0 0 1 3.5 17 V16 "
              "M3.5 13.5 V10.5 M10 10 C10 7.8 14 7.8 14 10 C14 11.5 12 11.7 12 13.3 M12 16.2 V16.3",
              ""},
    SymbolRow{"magnifyingglass", "M4.5 10.5 A6 6 0 1 0 16.5 10.5 A6 6 0 1 0 4.5 10.5 Z M15 15 L20 20", ""},
    SymbolRow{"xmark", "M6.5 6.5 L17.5 17.5 M17.5 6.5 L6.5 17.5", ""},
    SymbolRow{"xmark.circle.fill", "",
              "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z M16.07 14.44 L14.44 16.07 L12 13.63 L9.56 16.07 L7.93 14.44 "
              "L10.37 12 L7.93 9.56 L9.56 7.93 L12 10.37 L14.44 7.93 L16.07 9.56 L13.63 12 Z"},
    SymbolRow{"chevron.right", "M9.5 5.5 L16 12 L9.5 18.5", ""},
    SymbolRow{"chevron.down", "M5.5 9.5 L12 16 L18.5 9.5", ""},
    SymbolRow{"chevron.up", "M5.5 14.5 L12 8 L18.5 14.5", ""},
    SymbolRow{"chevron.left.forwardslash.chevron.right",
              "M8 7.5 L3.5 12 L8 16.5 M16 7.5 L20.5 12 L16 16.5 M13.5 5.5 L10.5 18.5", ""},
    SymbolRow{"plus", "M12 5 V19 M5 12 H19", ""},
    SymbolRow{"minus", "M5 12 H19", ""},
    SymbolRow{"ellipsis", "M6 12 V12.1 M12 12 V12.1 M18 12 V12.1", ""},
    SymbolRow{"info.circle", "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z M12 11 V16.5 M12 7.6 V7.7", ""},
    SymbolRow{"folder",
              "M3.5 7 A1.5 1.5 0 0 1 5 5.5 H9.5 L11.5 7.5 H19 A1.5 1.5 0 0 1 20.5 9 V17.5 A1.5 1.5 0 0 1 19 19 H5 "
              "A1.5 1.5 0 0 1 3.5 17.5 Z",
              ""},
    SymbolRow{"doc", "M7 3.5 H14 L18 7.5 V20.5 H7 Z M14 3.5 V7.5 H18", ""},
    SymbolRow{"app", "M7 4 H17 A3 3 0 0 1 20 7 V17 A3 3 0 0 1 17 20 H7 A3 3 0 0 1 4 17 V7 A3 3 0 0 1 7 4 Z", ""},
    SymbolRow{"square.grid.2x2",
              "M5 6 A1 1 0 0 1 6 5 H9.5 A1 1 0 0 1 10.5 6 V9.5 A1 1 0 0 1 9.5 10.5 H6 A1 1 0 0 1 5 9.5 Z "
              "M13.5 6 A1 1 0 0 1 14.5 5 H18 A1 1 0 0 1 19 6 V9.5 A1 1 0 0 1 18 10.5 H14.5 A1 1 0 0 1 13.5 9.5 Z "
              "M5 14.5 A1 1 0 0 1 6 13.5 H9.5 A1 1 0 0 1 10.5 14.5 V18 A1 1 0 0 1 9.5 19 H6 A1 1 0 0 1 5 18 Z "
              "M13.5 14.5 A1 1 0 0 1 14.5 13.5 H18 A1 1 0 0 1 19 14.5 V18 A1 1 0 0 1 18 19 H14.5 A1 1 0 0 1 13.5 18 Z",
              ""},
    SymbolRow{"gearshape",
              "M8.8 12 A3.2 3.2 0 1 0 15.2 12 A3.2 3.2 0 1 0 8.8 12 Z M12 3.5 V6.1 M12 17.9 V20.5 M3.5 12 H6.1 "
              "M17.9 12 H20.5 M6 6 L7.8 7.8 M16.2 16.2 L18 18 M6 18 L7.8 16.2 M16.2 7.8 L18 6",
              ""},
    SymbolRow{"gearshape.arrow.triangle.2.circlepath",
              "M5 11 A7 7 0 0 1 17.6 7.5 M18.5 3.8 V8 H14.3 M19 13 A7 7 0 0 1 6.4 16.5 M5.5 20.2 V16 H9.7 "
              "M10 12 A2 2 0 1 0 14 12 A2 2 0 1 0 10 12 Z",
              ""},
    SymbolRow{"power", "M12 3.5 V11.5 M7.5 6.5 A7.5 7.5 0 1 0 16.5 6.5", ""},
    SymbolRow{"chart.pie", "M3.5 12 A8.5 8.5 0 1 0 20.5 12 A8.5 8.5 0 1 0 3.5 12 Z M12 3.5 V12 H20.5", ""},
    SymbolRow{"clock", "M3.5 12 A8.5 8.5 0 1 0 20.5 12 A8.5 8.5 0 1 0 3.5 12 Z M12 7 V12 L15.5 14", ""},
    SymbolRow{"plus.square.on.square",
              "M8.5 5.5 A2 2 0 0 1 10.5 3.5 H18.5 A2 2 0 0 1 20.5 5.5 V13.5 A2 2 0 0 1 18.5 15.5 "
              "M5.5 8.5 H13.5 A2 2 0 0 1 15.5 10.5 V18.5 A2 2 0 0 1 13.5 20.5 H5.5 A2 2 0 0 1 3.5 18.5 V10.5 "
              "A2 2 0 0 1 5.5 8.5 Z M9.5 11.5 V17.5 M6.5 14.5 H12.5",
              ""},
    SymbolRow{"photo.on.rectangle",
              "M7 4 H19 A1.5 1.5 0 0 1 20.5 5.5 V15 M3.5 9 A1.5 1.5 0 0 1 5 7.5 H15.5 A1.5 1.5 0 0 1 17 9 V18.5 "
              "A1.5 1.5 0 0 1 15.5 20 H5 A1.5 1.5 0 0 1 3.5 18.5 Z M3.5 17 L7.5 13 L11 16.5 L13 14.5 L17 18.5",
              ""},
    SymbolRow{"viewfinder",
              "M4 8.5 V6 A2 2 0 0 1 6 4 H8.5 M15.5 4 H18 A2 2 0 0 1 20 6 V8.5 M20 15.5 V18 A2 2 0 0 1 18 20 H15.5 "
              "M8.5 20 H6 A2 2 0 0 1 4 18 V15.5",
              ""},
    SymbolRow{"trash", "M4.5 6.5 H19.5 M9.5 6.5 V4.5 H14.5 V6.5 M6.5 6.5 L7.5 20 H16.5 L17.5 6.5 M10 10 V16.5 M14 10 V16.5",
              ""},
    SymbolRow{"waveform.path.ecg", "M2.5 12 H7 L9 7 L12 17 L14.5 9 L16 12 H21.5", ""},
    SymbolRow{"gauge.with.needle", "M4 16.5 A8 8 0 1 1 20 16.5 M12 15 L15.8 10.2 M12 15 V15.1", ""},
    SymbolRow{"gauge.with.dots.needle.67percent",
              "M4.5 16.5 V16.6 M5.2 12.3 V12.4 M7.3 8.8 V8.9 M10.5 6.8 V6.9 M13.5 6.8 V6.9 M16.7 8.8 V8.9 "
              "M18.8 12.3 V12.4 M19.5 16.5 V16.6 M12 15.5 L16 11",
              ""},
    SymbolRow{"slider.horizontal.3",
              "M4 7 H20 M4 12 H20 M4 17 H20 M7.2 7 A1.8 1.8 0 1 0 10.8 7 A1.8 1.8 0 1 0 7.2 7 Z "
              "M13.2 12 A1.8 1.8 0 1 0 16.8 12 A1.8 1.8 0 1 0 13.2 12 Z M9.2 17 A1.8 1.8 0 1 0 12.8 17 A1.8 1.8 0 1 0 9.2 17 Z",
              ""},
    // A four-pointed twinkle, and the same with a small companion.
    SymbolRow{"vivuvar", "",
              "M12 2 C12.6 8.5 15.5 11.4 22 12 C15.5 12.6 12.6 15.5 12 22 C11.4 15.5 8.5 12.6 2 12 C8.5 11.4 11.4 8.5 12 2 Z"},
    SymbolRow{"vivuvars", "",
              "M10 5 C10.5 10.2 12.8 12.5 18 13 C12.8 13.5 10.5 15.8 10 21 C9.5 15.8 7.2 13.5 2 13 C7.2 12.5 9.5 10.2 10 5 Z "
              "M18.5 2 C18.7 4.4 19.6 5.3 22 5.5 C19.6 5.7 18.7 6.6 18.5 9 C18.3 6.6 17.4 5.7 15 5.5 C17.4 5.3 18.3 4.4 18.5 2 Z"},
};

#undef SHIELD

} // namespace

SymbolGlyph symbolGlyph(const QString& name)
{
    for (const SymbolRow& row : kSymbols) {
        if (name == QLatin1String(row.name))
            return {QString::fromLatin1(row.stroke), QString::fromLatin1(row.fill), true};
    }
    SymbolGlyph fallback = symbolGlyph(QStringLiteral("questionmark"));
    fallback.known = false;
    return fallback;
}

QStringList knownSymbolNames()
{
    QStringList names;
    for (const SymbolRow& row : kSymbols)
        names << QString::fromLatin1(row.name);
    return names;
}

} // namespace corvane
