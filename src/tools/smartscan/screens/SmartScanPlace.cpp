#include "tools/smartscan/screens/SmartScanPlace.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "storage/SaturatingSum.h"
#include "tools/smartscan/ScanFinding.h"

#include <QHash>

#include <array>

namespace corvane {

namespace {

struct FixedPlace {
    const char16_t* title;
    LFFolderColor color;
};

constexpr std::array<FixedPlace, 8> fixedPlaces{{
    {u"System Junk", LFFolderColor::teal},
    {u"Package Managers", LFFolderColor::blue},
    {u"Xcode", LFFolderColor::green},
    {u"Temporary Resources", LFFolderColor::orange},
    {u"Project Builds", LFFolderColor::purple},
    {u"Developer Tools", LFFolderColor::coral},
    {u"Installers", LFFolderColor::pink},
    {u"App Leftovers", LFFolderColor::graphite},
}};

constexpr std::array<LFFolderColor, 8> colorCycle{LFFolderColor::blue,     LFFolderColor::orange, LFFolderColor::purple,
                                                  LFFolderColor::teal,     LFFolderColor::coral,  LFFolderColor::green,
                                                  LFFolderColor::graphite, LFFolderColor::pink};

} // namespace

const QStringList& SmartScanPlace::fixedOrder()
{
    static const QStringList titles = [] {
        QStringList made;
        for (const FixedPlace& place : fixedPlaces)
            made.append(QString::fromUtf16(place.title));
        return made;
    }();
    return titles;
}

const QSet<QString>& SmartScanPlace::developerTitles()
{
    static const QSet<QString> titles{QStringLiteral("Package Managers"), QStringLiteral("Xcode"),
                                      QStringLiteral("Project Builds"), QStringLiteral("Developer Tools")};
    return titles;
}

LFFolderColor SmartScanPlace::colorFor(const QString& title, qsizetype index)
{
    for (const FixedPlace& place : fixedPlaces) {
        if (title == QStringView(place.title))
            return place.color;
    }
    return colorCycle[static_cast<std::size_t>(index % qsizetype(colorCycle.size()))];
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
        place.status = finished.contains(title) ? Status::done
            : totals.contains(title)            ? Status::looking
                                                : Status::waiting;
        made.append(place);
    }
    while (made.size() > shownCount) {
        const auto emptyDone = std::find_if(made.rbegin(), made.rend(), [](const SmartScanPlace& place) {
            return place.status == Status::done && place.bytes == 0;
        });
        if (emptyDone == made.rend()) {
            made.resize(shownCount);
            break;
        }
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
