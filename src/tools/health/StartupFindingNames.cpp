#include "tools/health/StartupFindingNames.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace corvane {

namespace {

// The label's pieces between its dots, a unit's ".service" left out, as the item's name is
// made from them.
QStringList labelPieces(const BackgroundItemRecord& record)
{
    QString label = record.label;
    const QString unitSuffix = QStringLiteral(".service");
    if (record.plistURL.path().endsWith(unitSuffix) && label.endsWith(unitSuffix))
        label.chop(unitSuffix.size());
    return label.split(QLatin1Char('.'), Qt::SkipEmptyParts);
}

// The last `count` pieces, written as an item's name is: dots between, dashes as spaces.
QString lastPieces(const QStringList& pieces, qsizetype count)
{
    QString tail = pieces.mid(std::max<qsizetype>(0, pieces.size() - count)).join(QLatin1Char('.'));
    return tail.replace(QLatin1Char('-'), QLatin1Char(' '));
}

// The fewest last pieces of `own` that none of `others` ends with; none when no tail tells it
// apart.
std::optional<QString> tailApart(const QStringList& own, const QList<QStringList>& others)
{
    for (qsizetype count = 1; count <= own.size(); ++count) {
        const QString tail = lastPieces(own, count);
        const bool shared = std::any_of(others.begin(), others.end(),
                                        [&](const QStringList& other) { return lastPieces(other, count) == tail; });
        if (!shared)
            return tail;
    }
    return std::nullopt;
}

} // namespace

void nameStartupFindingsApart(QList<StartupFinding>& findings)
{
    QHash<QString, QList<qsizetype>> byName;
    for (qsizetype index = 0; index < findings.size(); ++index)
        byName[findings.at(index).record.displayName].append(index);

    QList<QString> names;
    names.reserve(findings.size());
    for (const StartupFinding& finding : std::as_const(findings))
        names.append(finding.record.displayName);
    for (auto group = byName.cbegin(); group != byName.cend(); ++group) {
        if (group->size() < 2)
            continue;
        for (const qsizetype index : *group) {
            const BackgroundItemRecord& record = findings.at(index).record;
            QList<QStringList> others;
            for (const qsizetype other : *group) {
                if (other != index)
                    others.append(labelPieces(findings.at(other).record));
            }
            const QStringList own = labelPieces(record);
            const std::optional<QString> tail = tailApart(own, others);
            if (!tail)
                continue;
            if (record.displayName == lastPieces(own, 1))
                names[index] = *tail;
            else
                names[index] = record.displayName + QStringLiteral(" (") + *tail + QLatin1Char(')');
        }
    }
    for (qsizetype index = 0; index < findings.size(); ++index)
        findings[index].record.displayName = names.at(index);
}

} // namespace corvane
