#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// A symbol of ours drawn in place of a system symbol name, on the 24-unit grid:
// a stroked outline and a filled part (even-odd, so cut-outs stay open); either may be empty.
struct SymbolGlyph {
    QString strokePath;
    QString fillPath;
    bool known = false;

    bool operator==(const SymbolGlyph&) const = default;
};

// The glyph for a system symbol name; an unknown name gives an empty glyph with known false.
SymbolGlyph symbolGlyph(const QString& name);

QStringList knownSymbolNames();

} // namespace corvane
