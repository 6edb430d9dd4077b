/*
 * Groups findings by category into the folders of the results, orders and colours them, and words
 * their summary, explanation and cleaning note. `folders` builds the list,
 * SmartScanFolderSections::of splits it by rebuildsItself, and `focused` picks one folder from
 * that split. A fixed table gives the known titles their colour and explanation; other titles take
 * a colour by position and the explanation of their first finding.
 */
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/chatmedia/ChatMediaAge.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace corvane {

namespace {

struct FixedFolder {
    const char16_t* title;
    LFFolderColor color;
    const char16_t* explanation;
};

// The order counts: fixedTitles hands it on, and SmartScanPlace::places heads its list with it.
// Titles are matched against finding categories, so a changed title here loses its findings their
// colour and explanation. The array size has to follow the number of rows, or a missing row leaves
// a null title.
constexpr std::array<FixedFolder, 8> fixedFolders{{
    {u"System Junk", LFFolderColor::teal, u"Caches, logs and crash reports that apps make again on their own."},
    {u"Package Managers", LFFolderColor::blue,
     u"Packages your tools already downloaded. They fetch them again when they need them."},
    {u"Xcode", LFFolderColor::green, u"Build data, archives and device symbols from Xcode."},
    {u"Temporary Resources", LFFolderColor::orange, u"Help, icon and preview caches macOS makes again."},
    {u"Project Builds", LFFolderColor::purple,
     u"Build output and packages inside your projects. Each project makes them again the next time you build."},
    {u"Developer Tools", LFFolderColor::coral, u"Old versions and leftovers your developer tools no longer use."},
    {u"Installers", LFFolderColor::pink,
     u"Disk images and installer packages. Once an app is installed they aren\u2019t needed."},
    {u"App Leftovers", LFFolderColor::graphite, u"Files left behind by apps you already removed."},
}};

// Amber is kept for the tune-up folder.
constexpr std::array<LFFolderColor, 8> fallbackPalette{
    LFFolderColor::blue,  LFFolderColor::orange, LFFolderColor::purple,   LFFolderColor::teal,
    LFFolderColor::coral, LFFolderColor::green,  LFFolderColor::graphite, LFFolderColor::pink};

// The match is exact, case included. The pointer leads into the static table, so it stays valid;
// any other title gives null.
const FixedFolder* fixedFolder(const QString& title)
{
    for (const FixedFolder& folder : fixedFolders) {
        if (title == QStringView(folder.title))
            return &folder;
    }
    return nullptr;
}

// Has to equal the title in the table, since `folders` uses it to put that folder first.
const QString systemJunkTitle = QStringLiteral("System Junk");

// Largest first; equal sizes keep their order.
template <typename T, typename Bytes>
QList<T> largestFirst(QList<T> values, Bytes bytesOf)
{
    std::stable_sort(values.begin(), values.end(),
                     [&bytesOf](const T& left, const T& right) { return bytesOf(left) > bytesOf(right); });
    return values;
}

// `names` may hold just the names to show, so the full number comes in as `total`. Two names shown
// of 5 give "A, B and 3 more".
QString joinedWithMore(const QStringList& names, qsizetype shown, qsizetype total)
{
    QString text = names.mid(0, shown).join(QStringLiteral(", "));
    if (total > shown)
        text += QStringLiteral(" and ") + groupedCount(total - shown) + QStringLiteral(" more");
    return text;
}

} // namespace

// Shares one id space with the folders, whose ids are their categories, so no category may have
// this text.
const QString& SmartScanResultFolder::tuneUpFolderID()
{
    static const QString id = QStringLiteral("lumenfold.tune-up");
    return id;
}

const QStringList& SmartScanResultFolder::fixedTitles()
{
    static const QStringList titles = [] {
        QStringList made;
        for (const FixedFolder& folder : fixedFolders)
            made.append(QString::fromUtf16(folder.title));
        return made;
    }();
    return titles;
}

QList<SmartScanResultFolder> SmartScanResultFolder::folders(const QList<ScanFinding>& findings)
{
    QList<SmartScanResultFolder> made;
    QHash<QString, qsizetype> indexOfCategory;
    for (const ScanFinding& finding : findings) {
        auto found = indexOfCategory.constFind(finding.category);
        if (found == indexOfCategory.cend()) {
            // made.size() is read before the append, so it is the index of the folder about to be
            // added. Indexes are kept rather than pointers because `made` may reallocate as it
            // grows.
            found = indexOfCategory.insert(finding.category, made.size());
            made.append({finding.category, finding.category, LFFolderColor::graphite, {}});
        }
        made[*found].findings.append(finding);
    }
    for (SmartScanResultFolder& folder : made)
        folder.findings = largestFirst(folder.findings, [](const ScanFinding& finding) { return finding.bytes; });

    // Computed once per folder, not in every comparison.
    struct Keyed {
        bool isSystemJunk;
        bool needsLook;
        qint64 total;
        SmartScanResultFolder folder;
    };
    QList<Keyed> keyed;
    keyed.reserve(made.size());
    for (SmartScanResultFolder& folder : made) {
        // Values in braces are evaluated left to right, so title, risk and total are read before
        // the folder is moved away. The move has to stay last.
        keyed.append({folder.title == systemJunkTitle, folder.needsLook(), folder.totalBytes(), std::move(folder)});
    }
    // System Junk comes first, then folders with low-risk findings only, then those with any other
    // risk; within each group the larger total leads. A 9 GB folder with one finding above low
    // risk still follows a 1 GB folder without one.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& left, const Keyed& right) {
        if (left.isSystemJunk != right.isSystemJunk)
            return left.isSystemJunk;
        if (left.needsLook != right.needsLook)
            return !left.needsLook;
        return left.total > right.total;
    });

    QList<SmartScanResultFolder> ordered;
    ordered.reserve(keyed.size());
    for (Keyed& entry : keyed) {
        // Coloured after sorting, because the fallback colour depends on the final position;
        // ordered.size() is that position until the append.
        entry.folder.color = colorFor(entry.folder.title, ordered.size());
        ordered.append(std::move(entry.folder));
    }
    return ordered;
}

LFFolderColor SmartScanResultFolder::colorFor(const QString& title, qsizetype index)
{
    if (const FixedFolder* folder = fixedFolder(title))
        return folder->color;
    const qsizetype count = qsizetype(fallbackPalette.size());
    // The second modulo brings a negative index into range: -1 gives (-1 + 8) % 8 = 7, the last
    // colour. An index of 9 wraps to 1.
    return fallbackPalette[std::size_t(((index % count) + count) % count)];
}

qint64 SmartScanResultFolder::totalBytes() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : findings)
        total = saturatingAdd(total, finding.bytes);
    return total;
}

// The two conditions may be met by different findings: one that opens no tool and another of low
// risk are enough. An empty folder meets neither.
bool SmartScanResultFolder::rebuildsItself() const
{
    const auto opensNoTool = [](const ScanFinding& finding) { return !finding.opens; };
    const auto isLowRisk = [](const ScanFinding& finding) { return finding.risk == CleanupRisk::low; };
    return std::any_of(findings.cbegin(), findings.cend(), opensNoTool)
        && std::any_of(findings.cbegin(), findings.cend(), isLowRisk);
}

// Counts folders, not findings: a folder with three ticked findings adds 1.
int SmartScanResultFolder::tickedCount(const QList<SmartScanResultFolder>& folders, const QSet<QString>& ticked)
{
    return int(std::count_if(folders.cbegin(), folders.cend(), [&](const SmartScanResultFolder& folder) {
        return std::any_of(folder.findings.cbegin(), folder.findings.cend(),
                           [&](const ScanFinding& finding) { return ticked.contains(finding.ruleIdentifier); });
    }));
}

bool SmartScanResultFolder::isChosenInOwnTool() const
{
    // all_of is true for an empty list, so the emptiness test keeps a folder without findings from
    // counting as chosen elsewhere.
    return !findings.isEmpty() && std::all_of(findings.cbegin(), findings.cend(), [](const ScanFinding& finding) {
        return finding.opens.has_value();
    });
}

// One finding above low risk is enough, so a folder can need a look and still rebuild itself.
bool SmartScanResultFolder::needsLook() const
{
    return std::any_of(findings.cbegin(), findings.cend(),
                       [](const ScanFinding& finding) { return finding.risk != CleanupRisk::low; });
}

QString SmartScanResultFolder::summary() const
{
    const qsizetype count = findings.size();
    if (count == 1) {
        const ScanFinding& only = findings.first();
        // A single finding shows its own name unless it has at least two breakdowns; then their
        // names stand for it, largest first.
        if (only.breakdowns.size() < 2)
            return only.name;
        QStringList names;
        for (const DeveloperCleanupBreakdown& breakdown :
             largestFirst(only.breakdowns, [](const DeveloperCleanupBreakdown& part) { return part.bytes; }))
            names.append(breakdown.displayName);
        return joinedWithMore(names, 3, names.size());
    }
    if (title == QStringLiteral("Project Builds"))
        return countedNoun(count, QStringLiteral("project"));
    if (title == QStringLiteral("Installers"))
        return countedNoun(count, QStringLiteral("installer"));
    // Only the two largest names show; the row is made again on every tick, so the findings
    // are ordered by index rather than copied.
    std::vector<qsizetype> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // The minimum keeps the end of the sorted range inside the vector when the folder is empty.
    const auto shown = order.begin() + std::min<qsizetype>(2, count);
    // partial_sort promises nothing about equal elements, so the index serves as second key. Sizes
    // 5, 9, 9, 1 put indexes 1 and 2 in front, and the text ends in "and 2 more".
    std::partial_sort(order.begin(), shown, order.end(), [this](qsizetype left, qsizetype right) {
        // Equal sizes keep their order.
        return findings[left].bytes != findings[right].bytes ? findings[left].bytes > findings[right].bytes
                                                             : left < right;
    });
    QStringList names;
    for (auto index = order.begin(); index != shown; ++index)
        names.append(findings[*index].name);
    return joinedWithMore(names, 2, count);
}

QString SmartScanResultFolder::explanation() const
{
    if (const FixedFolder* folder = fixedFolder(title))
        return QString::fromUtf16(folder->explanation);
    // For a folder made by `folders` the first finding is the largest, as they were sorted by size
    // there.
    return findings.isEmpty() ? QString() : findings.first().explanation;
}

// The first test that holds decides, so the order sets which note wins: a folder with both an open
// app's finding and a trash finding gets the open-app note.
QString SmartScanResultFolder::cleanNote() const
{
    const auto any = [this](auto test) { return std::any_of(findings.cbegin(), findings.cend(), test); };
    const auto startsWith = [](QStringView prefix) {
        return [prefix](const ScanFinding& finding) { return finding.ruleIdentifier.startsWith(prefix); };
    };
    if (isChosenInOwnTool())
        return QStringLiteral("Nothing here is ticked for you; open the tool to choose files.");
    if (any(startsWith(selection_prefix::held)))
        return QStringLiteral("Tick an open app and it\u2019s asked to quit when you clean, then opens again.");
    // Also the note of a folder without findings, since it fails the two tests above and has no
    // low-risk finding.
    if (!any([](const ScanFinding& finding) { return finding.risk == CleanupRisk::low; }))
        return QStringLiteral("Not ticked for you. When you clean, you choose: Trash or delete for good.");
    if (any(startsWith(selection_prefix::trash)))
        return QStringLiteral(
            "Caches are made again when needed; old versions and leftovers you tick go to the Trash.");
    // From here on at least one finding is of low risk and none is a trash find, so the note can
    // speak of things made again.
    if (any([](const ScanFinding& finding) {
            return finding.ruleIdentifier.startsWith(selection_prefix::chatApp)
                || chatMediaAgeFromRuleIdentifier(finding.ruleIdentifier).has_value();
        }))
        return QStringLiteral(
            "Made again when they\u2019re needed. Chat apps download their media again when you "
            "open the chat.");
    return QStringLiteral("Made again when they\u2019re needed.");
}

SmartScanFolderSections SmartScanFolderSections::of(const QList<SmartScanResultFolder>& folders)
{
    SmartScanFolderSections sections;
    // Each folder goes into exactly one section, and both keep the order of the list passed in.
    for (const SmartScanResultFolder& folder : folders)
        (folder.rebuildsItself() ? sections.rebuilds : sections.yourThings).append(folder);
    return sections;
}

std::optional<SmartScanResultFolder> SmartScanFolderSections::focused(const std::optional<QString>& focusedID) const
{
    // Comparing an empty optional with a value is false, so no focus goes on to the default below.
    // Only the tune-up id returns nothing while folders exist.
    if (focusedID == SmartScanResultFolder::tuneUpFolderID())
        return std::nullopt;
    if (focusedID) {
        for (const QList<SmartScanResultFolder>* section : {&rebuilds, &yourThings}) {
            for (const SmartScanResultFolder& folder : *section) {
                if (folder.id == *focusedID)
                    return folder;
            }
        }
    }
    // Reached without a focus and also when the focused id is no longer in either section; the
    // first folder shown then takes its place.
    if (!rebuilds.isEmpty())
        return rebuilds.first();
    if (!yourThings.isEmpty())
        return yourThings.first();
    return std::nullopt;
}

} // namespace corvane
