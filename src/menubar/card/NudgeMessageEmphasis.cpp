#include "menubar/card/NudgeMessageEmphasis.h"

#include <QList>

namespace corvane {

QList<NudgeTextRange> nudgeEmphasisRanges(const QString& message, const QStringList& emphasis)
{
    QList<NudgeTextRange> ranges;
    for (const QString& piece : emphasis) {
        if (piece.isEmpty())
            continue;
        const qsizetype at = message.indexOf(piece, 0, Qt::CaseSensitive);
        if (at >= 0)
            ranges.append({at, piece.size()});
    }
    return ranges;
}

QString nudgeEmphasisedMarkup(const QString& message, const QStringList& emphasis, const QString& open,
                              const QString& close)
{
    QList<bool> emphasised(message.size(), false);
    for (const NudgeTextRange& range : nudgeEmphasisRanges(message, emphasis))
        std::fill(emphasised.begin() + range.start, emphasised.begin() + range.start + range.length, true);

    QString markup;
    qsizetype runStart = 0;
    while (runStart < message.size()) {
        qsizetype runEnd = runStart;
        while (runEnd < message.size() && emphasised[runEnd] == emphasised[runStart])
            ++runEnd;
        const QString run = message.mid(runStart, runEnd - runStart).toHtmlEscaped();
        markup += emphasised[runStart] ? open + run + close : run;
        runStart = runEnd;
    }
    return markup;
}

QString nudgeKindSymbol(NudgeKind kind)
{
    switch (kind) {
    case NudgeKind::storage:
        return QStringLiteral("internaldrive");
    case NudgeKind::memory:
        return QStringLiteral("memorychip");
    case NudgeKind::trash:
        break;
    }
    return QStringLiteral("trash");
}

} // namespace corvane
