#pragma once

#include "menubar/nudges/NudgeKind.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

// A run of a nudge's message, in UTF-16 units.
struct NudgeTextRange {
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const NudgeTextRange&) const = default;
};

// For each emphasis string in order, its first literal, case-sensitive occurrence in the
// message; empty strings and strings that do not occur give none. Two equal strings give the
// same range twice, so a second occurrence in the message stays plain.
QList<NudgeTextRange> nudgeEmphasisRanges(const QString& message, const QStringList& emphasis);

// The message as markup: every character escaped, and each emphasised run (overlapping ranges
// joined) between `open` and `close`.
QString nudgeEmphasisedMarkup(const QString& message, const QStringList& emphasis, const QString& open,
                              const QString& close);

// The symbol the card draws for a kind without an application icon.
QString nudgeKindSymbol(NudgeKind kind);

} // namespace corvane
