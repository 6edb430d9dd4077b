/*
 * Derives the texts, sizes and tick states of the leftovers page from findings and the set of
 * ticked item identifiers. figures() sorts the findings into removable and look-only, picks the
 * focused one and counts the ticked apps; the other functions word single figures or one finding.
 * Whether a finding is selectable decides which texts it gets. The functions keep no state, so the
 * same arguments give the same answer.
 */
#include "tools/leftovers/AppLeftoversPageTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"

#include <algorithm>

namespace corvane::leftovers_page {
namespace {

QString counted(qint64 count, const QString& noun)
{
    return countedNoun(count, noun);
}

// One ticked item is enough for the finding to count as selected.
bool holdsTicked(const AppLeftoverFinding& finding, const QSet<QString>& selected)
{
    return std::any_of(finding.items.cbegin(), finding.items.cend(),
                       [&](const OwnedApplicationItem& item) { return selected.contains(item.id()); });
}

// One category's label and folder color. The label must end in a null, as categoryLabel() reads up
// to it.
struct CategoryRow {
    ApplicationDataCategory category;
    const char16_t* label;
    LFFolderColor color;
};

// Looked up by category, so the order is free except for the first row, which rowOf() falls back
// on.
constexpr CategoryRow categoryRows[] = {
    {ApplicationDataCategory::application, u"App", LFFolderColor::orange},
    {ApplicationDataCategory::applicationSupport, u"Application Support", LFFolderColor::orange},
    {ApplicationDataCategory::cache, u"Caches", LFFolderColor::blue},
    {ApplicationDataCategory::container, u"Container", LFFolderColor::purple},
    {ApplicationDataCategory::groupContainer, u"Group container", LFFolderColor::teal},
    {ApplicationDataCategory::preferences, u"Settings", LFFolderColor::graphite},
    {ApplicationDataCategory::savedState, u"Saved windows", LFFolderColor::green},
    {ApplicationDataCategory::webKit, u"Web data", LFFolderColor::blue},
    {ApplicationDataCategory::httpStorage, u"HTTP storage", LFFolderColor::blue},
    {ApplicationDataCategory::cookies, u"Cookies", LFFolderColor::blue},
    {ApplicationDataCategory::logs, u"Logs", LFFolderColor::coral},
    {ApplicationDataCategory::applicationScripts, u"Scripts", LFFolderColor::graphite},
    {ApplicationDataCategory::launchAgent, u"Launch agent", LFFolderColor::orange},
};

// A category without a row gets the first one, so the result refers to a table entry in each case
// and stays valid.
const CategoryRow& rowOf(ApplicationDataCategory category)
{
    const auto* found = std::find_if(std::begin(categoryRows), std::end(categoryRows),
                                     [&](const CategoryRow& row) { return row.category == category; });
    return found == std::end(categoryRows) ? categoryRows[0] : *found;
}

} // namespace

QString byteText(qint64 bytes)
{
    return formatByteCount(bytes);
}

// The pane's figures go through here, so their format can change apart from byteText().
QString paneByteText(qint64 bytes)
{
    return formatByteCount(bytes);
}

// Adds up allocated sizes, ticked or not; a finding without items gives 0.
qint64 findingBytes(const AppLeftoverFinding& finding)
{
    qint64 sum = 0;
    for (const OwnedApplicationItem& item : finding.items)
        sum += item.candidate.allocatedSize;
    return sum;
}

QString foundCaption(int findingCount)
{
    return QStringLiteral("from ") + counted(findingCount, QStringLiteral("removed app"));
}

// No note at all for 0 bytes, rather than one that promises nothing.
std::optional<QString> foundNote(qint64 selectedBytes)
{
    if (selectedBytes < 1)
        return std::nullopt;
    return byteText(selectedBytes) + QStringLiteral(" in one click");
}

// Starts with a space because it follows a figure on the same line.
QString selectionTail(int selectedAppCount)
{
    return QStringLiteral(" selected \u00B7 ") + counted(selectedAppCount, QStringLiteral("app"));
}

// The app count decides whether a size is shown, so ticked items of 0 bytes still show theirs.
QString removeButtonTitle(int selectedAppCount, qint64 selectedBytes)
{
    return selectedAppCount >= 1 ? QStringLiteral("Remove ") + byteText(selectedBytes) : QStringLiteral("Remove");
}

QString ownerStateText(LeftoverOwnerLifecycleState owner)
{
    switch (owner) {
    case LeftoverOwnerLifecycleState::active:
        return QStringLiteral("Installed");
    case LeftoverOwnerLifecycleState::removed:
    // A possible removal reads the same as a certain one here.
    case LeftoverOwnerLifecycleState::possiblyRemoved:
        return QStringLiteral("Not installed");
    case LeftoverOwnerLifecycleState::unknown:
        // Leaves the switch for the shared last line, which also serves a value outside the enum.
        break;
    }
    return QStringLiteral("Owner unknown");
}

QString rowSubtitle(int itemCount, LeftoverOwnerLifecycleState owner)
{
    return ownerStateText(owner) + QStringLiteral(" \u00B7 ") + counted(itemCount, QStringLiteral("place"));
}

QString dialogTitle(const QStringList& selectedAppNames)
{
    // A single app is named; any other number is given as a count with the plural noun.
    if (selectedAppNames.size() == 1)
        return QStringLiteral("Remove ") + selectedAppNames.front() + QStringLiteral("\u2019s leftovers?");
    return QStringLiteral("Remove leftovers from ") + groupedCount(selectedAppNames.size()) + QStringLiteral(" apps?");
}

QString dialogDetail(int tickedItemCount)
{
    return counted(tickedItemCount, QStringLiteral("place")) + QStringLiteral(" in your Library");
}

// Starts in lower case, as the continuation of a line. Three places moved with one already gone
// read "moved to the Trash from 3 places · 1 already gone. Empty the Trash to get the space back."
QString outcomeSentence(int itemCount, bool permanently, int itemsLeftInTrash, int goneCount)
{
    QString sentence =
        (permanently ? QStringLiteral("deleted for good from ") : QStringLiteral("moved to the Trash from "))
        + counted(itemCount, QStringLiteral("place"));
    // Every ticked place is accounted for, also those nothing was done to.
    if (goneCount > 0)
        sentence += QStringLiteral(" \u00B7 ") + groupedCount(goneCount) + QStringLiteral(" already gone");
    // Only a move to the Trash leaves space still to be freed.
    if (!permanently)
        sentence += QStringLiteral(". Empty the Trash to get the space back.");
    if (itemsLeftInTrash > 0)
        sentence += QLatin1Char(' ') + groupedCount(itemsLeftInTrash)
            + QStringLiteral(" couldn\u2019t be deleted and are still in the Trash.");
    return sentence;
}

TickState findingTickState(const AppLeftoverFinding& finding, const QSet<QString>& selected)
{
    // A tick is an identifier's, so counting items says the same as counting their identifiers.
    qsizetype ticked = 0;
    for (const OwnedApplicationItem& item : finding.items)
        ticked += selected.contains(item.id()) ? 1 : 0;
    // Tested before the comparison with the size, so a finding without items is off; 0 of 0 would
    // otherwise count as on.
    if (ticked == 0)
        return TickState::off;
    return ticked == finding.items.size() ? TickState::on : TickState::mixed;
}

// The lists and the focus come from `visible`, the ticked apps from `leftovers`, so a ticked
// finding that is not in `visible` still counts.
Figures figures(const QList<AppLeftoverFinding>& visible, const QList<AppLeftoverFinding>& leftovers,
                const QSet<QString>& selected, const std::optional<QString>& focusedID)
{
    Figures made;
    for (const AppLeftoverFinding& finding : visible) {
        if (finding.assessment.isSelectable()) {
            made.removable.append(finding);
        } else {
            made.lookOnly.append(finding);
            made.lookOnlyBytes += findingBytes(finding);
        }
    }
    // Removable findings come first, which decides the fallback focus below.
    const QList<AppLeftoverFinding> listed = made.removable + made.lookOnly;
    if (focusedID) {
        const auto clicked = std::find_if(listed.cbegin(), listed.cend(), [&](const AppLeftoverFinding& finding) {
            return finding.bundleIdentifier == *focusedID;
        });
        if (clicked != listed.cend())
            made.focused = *clicked;
    }
    // Reached without a focus when no identifier was given or it is not listed. The first
    // removable finding then takes it, or the first look-only one if none is removable; with
    // nothing listed it stays empty.
    if (!made.focused && !listed.isEmpty())
        made.focused = listed.front();
    for (const AppLeftoverFinding& finding : leftovers) {
        if (holdsTicked(finding, selected)) {
            ++made.selectedAppCount;
            // Names are appended along with the count, in the order of `leftovers`, so both
            // describe the same apps.
            made.selectedAppNames.append(finding.displayName);
        }
    }
    return made;
}

QString categoryLabel(ApplicationDataCategory category)
{
    return QString::fromUtf16(rowOf(category).label);
}

LFFolderColor categoryFolderColor(ApplicationDataCategory category)
{
    return rowOf(category).color;
}

QString paneExplanation(bool selectable, LeftoverOwnerLifecycleState owner)
{
    // Comes first because the two texts further down both say that nothing will be removed.
    if (selectable)
        return QStringLiteral("Not installed any more. These files stayed behind in your Library.");
    // Without an owner in sight, whether it is installed is not known either.
    if (owner == LeftoverOwnerLifecycleState::unknown)
        return QStringLiteral(
            "Corvane can\u2019t tell which app these belong to or whether it\u2019s still "
            "installed, so it won\u2019t remove them.");
    return QStringLiteral(
        "Not installed, but Corvane can\u2019t prove these are its files, so it "
        "won\u2019t remove them.");
}

// For a look-only finding this is its whole size, as nothing in it is up for removal. Otherwise
// only ticked items count: with items of 30 and 50 bytes and the second ticked, it is 50.
QString panePrimary(const AppLeftoverFinding& finding, const QSet<QString>& selected)
{
    if (!finding.assessment.isSelectable())
        return paneByteText(findingBytes(finding));
    qint64 ticked = 0;
    for (const OwnedApplicationItem& item : finding.items) {
        if (selected.contains(item.id()))
            ticked += item.candidate.allocatedSize;
    }
    return paneByteText(ticked);
}

// Reads on from panePrimary(): in that example the total here is 80, ticked or not. Both must test
// isSelectable() alike, or the two halves would not fit together.
QString paneSecondary(const AppLeftoverFinding& finding)
{
    if (!finding.assessment.isSelectable())
        return QStringLiteral("look only");
    return QStringLiteral("of ") + paneByteText(findingBytes(finding)) + QStringLiteral(" ticked");
}

// Compares by the order of the enumerators, so moving one across moderate changes which evidence
// counts.
bool supportsFinding(LeftoverEvidenceStrength strength)
{
    return strength >= LeftoverEvidenceStrength::moderate;
}

// The first reason that fits wins, so the order of the tests is the order of precedence. An
// incomplete measurement comes before all evidence.
QString whyLabel(const AppLeftoverFinding& finding)
{
    if (!finding.measurementIsComplete)
        return QStringLiteral("Couldn\u2019t measure all of it");
    // Evidence below moderate is left out, so it can't supply a reason further down.
    QSet<LeftoverEvidenceKind> kinds;
    for (const LeftoverEvidence& evidence : finding.assessment.evidence) {
        if (supportsFinding(evidence.strength))
            kinds.insert(evidence.kind);
    }
    // Sets, so two items of one category count as one place.
    QSet<ApplicationDataCategory> categories;
    QSet<ApplicationDataCategory> identifiedCategories;
    // Counts items, not categories. Caches and settings found by identifier and application
    // support found by name give "App ID in 2 places, its name in 1".
    qint64 nameOnlyPlaces = 0;
    for (const OwnedApplicationItem& item : finding.items) {
        categories.insert(item.category);
        if (finding.nameOnlyItemIDs.contains(item.id()))
            ++nameOnlyPlaces;
        else
            identifiedCategories.insert(item.category);
    }
    if (kinds.contains(LeftoverEvidenceKind::knownApplicationIdentity))
        return QStringLiteral("Carries the app\u2019s ID");
    if (kinds.contains(LeftoverEvidenceKind::containerMetadata))
        return QStringLiteral("macOS names the app");
    // Places found by the app's name are not said to carry its ID.
    if (kinds.contains(LeftoverEvidenceKind::multipleCanonicalLocations) && nameOnlyPlaces > 0)
        return QStringLiteral("App ID in ") + counted(identifiedCategories.size(), QStringLiteral("place"))
            + QStringLiteral(", its name in ") + QString::number(nameOnlyPlaces);
    // No item is held by name alone once this is reached, so all categories carry the identifier.
    if (kinds.contains(LeftoverEvidenceKind::multipleCanonicalLocations))
        return QStringLiteral("Same app ID in ") + counted(categories.size(), QStringLiteral("place"));
    // Holds only when saved windows are the sole category; one item of another kind rules it out.
    if (categories == QSet<ApplicationDataCategory>{ApplicationDataCategory::savedState})
        return QStringLiteral("Only saved windows");
    // No specific reason fitted, so what is left to say depends on whether the finding may be
    // removed.
    if (finding.assessment.isSelectable())
        return QStringLiteral("No app on your Mac uses it");
    return QStringLiteral("Only the name matches");
}

// Picks the first letter after trimming punctuation from both ends: "(notes)" gives "N".
QString ghostLetter(const QString& name)
{
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name.at(first).isPunct())
        ++first;
    while (last > first && name.at(last - 1).isPunct())
        --last;
    // The name was empty or punctuation throughout, so there is no letter.
    if (first == last)
        return {};
    // A letter outside the basic plane is two UTF-16 units.
    const qsizetype length = name.at(first).isHighSurrogate() && first + 1 < last ? 2 : 1;
    // Upper-cases a string rather than a single unit, so a letter of two units is converted whole.
    return name.mid(first, length).toUpper();
}

} // namespace corvane::leftovers_page
