/*
 * Builds the English sentences shown during and after a removal from plain counts, names and
 * flags. Each function stands alone and keeps no state; the caller picks those that apply.
 * Singular and plural are worded apart because verbs and pronouns change along with the noun. Some
 * sentences come back empty when there is nothing to tell, so the caller can test the text itself.
 */
#include "tools/uninstaller/view/ApplicationReceiptTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"

#include <QTextBoundaryFinder>

namespace corvane::application_receipt {

namespace {

// What a reader counts as characters: an accented letter or a flag is one.
qsizetype perceivedLength(const QString& text)
{
    // The finder starts at position 0 and each step ends one character, with -1 after the last. An
    // "e" followed by a combining accent is two code units but counts as 1, and an empty text
    // gives 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

QString spinnerText(bool permanently)
{
    return permanently ? QStringLiteral("Deleting…") : QStringLiteral("Moving to the Trash…");
}

QString note(const QString& applicationName, qint64 removedBytes)
{
    const QString size = formatByteCount(removedBytes);
    // "Calculator" has ten characters and is dropped, while "Notes" is kept.
    if (perceivedLength(applicationName) > 9)
        return QStringLiteral("removed · ") + size;
    return applicationName + QStringLiteral(" removed · ") + size;
}

QString trashSentence(int itemsLeftInTrash)
{
    if (itemsLeftInTrash < 1)
        return {};
    const bool one = itemsLeftInTrash == 1;
    // The count fills %1 first, then the three words fill %2 to %4 together. For 1 it reads "1
    // item couldn’t be deleted and is still in the Trash", ending in "removes it".
    return QStringLiteral(
               "%1 item%2 couldn’t be deleted and %3 still in the Trash. Emptying the Trash in Finder "
               "removes %4.")
        .arg(itemsLeftInTrash)
        .arg(one ? QString() : QStringLiteral("s"), one ? QStringLiteral("is") : QStringLiteral("are"),
             one ? QStringLiteral("it") : QStringLiteral("them"));
}

QString leftBehindHeading(qsizetype places)
{
    if (places == 1)
        return QStringLiteral("1 small folder was left behind");
    return groupedCount(places) + QStringLiteral(" folders were left behind");
}

QString leftBehindClosing(qsizetype places)
{
    // Pass the same count as to leftBehindHeading, or "It’s" and "They’re" will not fit the
    // heading above.
    const bool one = places == 1;
    return (one ? QStringLiteral("It’s") : QStringLiteral("They’re"))
        + QStringLiteral(" harmless, and App Leftovers can clear ")
        + (one ? QStringLiteral("it") : QStringLiteral("them")) + QStringLiteral(" later.");
}

QString nameOnlyHeading(qsizetype places)
{
    if (places == 1)
        return QStringLiteral("1 item with its name was left in place");
    return groupedCount(places) + QStringLiteral(" items with its name were left in place");
}

QString nothingLeftHeading(bool everyPlaceLookedAt)
{
    return everyPlaceLookedAt ? QStringLiteral("Nothing left behind")
                              : QStringLiteral("Nothing left in the places checked");
}

QString unmatchedGroupContainersSentence()
{
    return QStringLiteral(
        "Folders it shares with apps of the same maker can\u2019t be matched here, so some of its data may remain in "
        "Group Containers in your Library.");
}

QString nameOnlySentence(const QStringList& places)
{
    if (places.isEmpty())
        return {};
    constexpr qsizetype named = 3;
    const bool one = places.size() == 1;
    QStringList shown = places.mid(0, named);
    QString list;
    // Five places a to e read "a, b, c and 2 more".
    if (places.size() > named) {
        list = shown.join(QStringLiteral(", ")) + QStringLiteral(" and ") + groupedCount(places.size() - named)
            + QStringLiteral(" more");
    } else {
        // The last name is taken off to be joined with "and": three places read "a, b and c", two
        // read "a and b", and a single one leaves the rest empty and stands alone.
        const QString last = shown.takeLast();
        list = shown.isEmpty() ? last : shown.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    }
    // The names are appended after the count is filled in, so a "%1" inside a file name is not
    // taken for a placeholder.
    return (one ? QStringLiteral("1 item in your Library carries its name but can\u2019t be tied to it with certainty, "
                                 "so it was left where it is: ")
                : QStringLiteral("%1 items in your Library carry its name but can\u2019t be tied to it with "
                                 "certainty, so they were left where they are: ")
                      .arg(places.size()))
        + list + (one ? QStringLiteral(". Review it in Finder.") : QStringLiteral(". Review them in Finder."));
}

QString nothingLeftSentence(int inspectedLocations)
{
    // Everything after the colon belongs to the plural: 8 gives "All 8 places checked in your
    // Library are empty."
    return inspectedLocations == 1 ? QStringLiteral("The 1 place checked in your Library is empty.")
                                   : QStringLiteral("All ") + countedNoun(inspectedLocations, QStringLiteral("place"))
            + QStringLiteral(" checked in your Library are empty.");
}

QString sharedSentence(int sharedItems)
{
    if (sharedItems < 1)
        return {};
    const bool one = sharedItems == 1;
    // The second placeholder carries both the plural ending and the verb: "1 shared item was
    // kept", "2 shared items were kept".
    return QStringLiteral("%1 shared item%2 kept because another app uses %3.")
        .arg(sharedItems)
        .arg(one ? QStringLiteral(" was") : QStringLiteral("s were"),
             one ? QStringLiteral("it") : QStringLiteral("them"));
}

} // namespace corvane::application_receipt
