/*
 * Turns the findings so far, with the sets of finished and hidden titles, into the places of the
 * scanning card, and words the size line of each. `places` collects titles, sums bytes per
 * category, sets colour and status, and trims the list last. Fixed titles and colours come from
 * SmartScanResultFolder, so a fixed title has one colour in both.
 */
#include "tools/smartscan/screens/SmartScanPlace.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/scanning/ScanFinding.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include <QHash>

#include <algorithm>

namespace corvane {

const QStringList& SmartScanPlace::fixedOrder()
{
    return SmartScanResultFolder::fixedTitles();
}

const QSet<QString>& SmartScanPlace::developerTitles()
{
    static const QSet<QString> titles{QStringLiteral("Package Managers"), QStringLiteral("Xcode"),
                                      QStringLiteral("Project Builds"), QStringLiteral("Developer Tools")};
    return titles;
}

LFFolderColor SmartScanPlace::colorFor(const QString& title, qsizetype index)
{
    return SmartScanResultFolder::colorFor(title, index);
}

QList<SmartScanPlace> SmartScanPlace::places(const QList<ScanFinding>& findings, const QSet<QString>& finished,
                                             const QSet<QString>& hidden)
{
    QStringList titles;
    for (const QString& title : fixedOrder()) {
        if (!hidden.contains(title))
            titles.append(title);
    }
    QHash<QString, qint64> totals;
    QStringList further;
    for (const ScanFinding& finding : findings) {
        if (hidden.contains(finding.category))
            continue;
        // Has to run before totals[...] below inserts the key; after that the category counts as
        // known and isn't appended again.
        if (!totals.contains(finding.category) && !titles.contains(finding.category))
            further.append(finding.category);
        qint64& total = totals[finding.category];
        total = saturatingAdd(total, finding.bytes);
    }
    titles.append(further);

    QList<SmartScanPlace> made;
    for (qsizetype index = 0; index < titles.size(); ++index) {
        const QString& title = titles[index];
        SmartScanPlace place;
        place.id = title;
        place.color = colorFor(title, index);
        place.bytes = totals.value(title);
        // Finished wins over having findings, so a finished place without any is done, with 0
        // bytes.
        place.status = finished.contains(title) ? Status::done
            : totals.contains(title)            ? Status::looking
                                                : Status::waiting;
        made.append(place);
    }
    // With ten places, one of them done and empty, that one goes first; no other qualifies, so the
    // ninth is cut off the end.
    while (made.size() > shownCount) {
        const auto emptyDone = std::find_if(made.rbegin(), made.rend(), [](const SmartScanPlace& place) {
            return place.status == Status::done && place.bytes == 0;
        });
        if (emptyDone == made.rend()) {
            made.resize(shownCount);
            break;
        }
        // A reverse iterator's base() points one past its element, so it is advanced once to erase
        // the element found.
        made.erase(std::next(emptyDone).base());
    }
    return made;
}

QString SmartScanPlace::detail() const
{
    switch (status) {
    case Status::done:
        return formatByteCount(bytes);
    case Status::looking:
        return bytes < 1 ? QStringLiteral("Looking\u2026") : formatByteCount(bytes) + QStringLiteral(" so far");
    case Status::waiting:
        return QStringLiteral("Waiting");
    }
    return {};
}

} // namespace corvane
