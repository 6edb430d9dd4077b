/*
 * Answers what QML asks about duplicate groups: unwraps the records, calls the shared rule and
 * text functions, and converts the results to types QML can hold. Selections come in as string
 * lists and become sets for the rules. QML gets its instance through create, which hands out the
 * same object that sharedInstance gives C++ callers. An instance holds just the home folder and
 * the reveal function, both fixed at construction.
 */
#include "DuplicateViews.h"

#include "DuplicateCopyRules.h"
#include "DuplicateScreenTexts.h"

#include "platform/apps/FileManagerReveal.h"
#include "platform/foundation/AppPaths.h"
#include "tools/duplicates/DuplicateGroup.h"
#include "ui/quick/QmlByteCount.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QTimeZone>

#include <algorithm>

namespace corvane {

namespace {

// Does not own the instance. The pointer clears itself when the object is deleted, so the next
// sharedInstance call makes a new one instead of returning a dangling pointer.
QPointer<DuplicateViews> installedDuplicateViews;

QSet<QString> duplicateViewsSelection(const QStringList& selection)
{
    return QSet<QString>(selection.begin(), selection.end());
}

} // namespace

DuplicateViews::DuplicateViews(QString home, Reveal reveal, QObject* parent)
    : QObject(parent)
    , home_(std::move(home))
    , reveal_(std::move(reveal))
{
    // reveal calls the function without testing it, and calling an empty std::function throws, so
    // an empty one is replaced here.
    if (!reveal_)
        reveal_ = [](const QStringList& paths) { revealInFileManager(paths); };
}

DuplicateViews* DuplicateViews::sharedInstance()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedDuplicateViews == nullptr)
        installedDuplicateViews = new DuplicateViews(AppPaths::fromEnvironment().home(), Reveal());
    return installedDuplicateViews;
}

void DuplicateViews::setSharedInstance(DuplicateViews* views)
{
    // The former instance is not deleted, and an engine that already obtained it keeps it. Passing
    // null makes the next sharedInstance call create a new one.
    installedDuplicateViews = views;
}

DuplicateViews* DuplicateViews::create(QQmlEngine*, QJSEngine*)
{
    DuplicateViews* views = sharedInstance();
    // Shared with other engines and C++ code: the engine must not delete it.
    QJSEngine::setObjectOwnership(views, QJSEngine::CppOwnership);
    return views;
}

QString DuplicateViews::chipLabel(const QString& fileExtension) const
{
    return duplicateExtensionChipLabel(fileExtension);
}

QString DuplicateViews::displayPath(const QString& path) const
{
    return duplicateDisplayPath(path, home_);
}

QString DuplicateViews::copiesText(const DuplicateGroupRecord& group) const
{
    return duplicateCopiesText(group.copyCount(), group.group().isNamesOfOneFile());
}

QString DuplicateViews::identicalCopiesText(const DuplicateGroupRecord& group) const
{
    return duplicateIdenticalCopiesText(group.copyCount(), group.group().isNamesOfOneFile());
}

QString DuplicateViews::eachText(const DuplicateGroupRecord& group) const
{
    return group.group().isNamesOfOneFile() ? QString() : QStringLiteral(" each");
}

QString DuplicateViews::toFreeText(double bytes) const
{
    return duplicateToFreeText(byteCountFromQml(bytes));
}

QString DuplicateViews::modifiedText(const DuplicateCopyRecord& item) const
{
    return duplicateModifiedText(item.item().modificationDate, QLocale(), QTimeZone::systemTimeZone())
        .value_or(QString());
}

DuplicateCopyRecord DuplicateViews::datedCopy(const DuplicateGroupRecord& group) const
{
    DuplicateFileItem item;
    item.url = QByteArrayLiteral("/");
    item.modificationDate = FileTimestamp{0, 0};
    const QList<DuplicateCopyRecord> copies = group.items();
    // Takes a pointer to one of the record's predicates. It is false for a group without copies,
    // which then gets a dated copy with neither note.
    const auto any = [&copies](bool (DuplicateCopyRecord::*fact)() const) {
        return std::any_of(copies.begin(), copies.end(),
                           [fact](const DuplicateCopyRecord& copy) { return (copy.*fact)(); });
    };
    // The first match decides: when one copy keeps a name elsewhere and another shares its file,
    // the result is the copy with link count 2.
    if (any(&DuplicateCopyRecord::keepsANameElsewhere)) {
        item.linkCount = 2;
        return DuplicateCopyRecord(std::move(item));
    }
    return DuplicateCopyRecord(std::move(item), any(&DuplicateCopyRecord::sharesItsFile));
}

QString DuplicateViews::scanningDetail(const QString& modeTitle) const
{
    return duplicateScanningDetail(modeTitle);
}

QString DuplicateViews::twinsFolderLabel(int phase, const QVariant& idleTag, double movedCount) const
{
    // Any phase other than 1 or 2, negative ones included, shows as idle.
    const TwinsFolderPhase shown = phase == 2 ? TwinsFolderPhase::done
        : phase == 1                          ? TwinsFolderPhase::scanning
                                              : TwinsFolderPhase::idle;
    std::optional<QString> tag;
    // A QML null arrives as a valid variant holding a null pointer, so isValid alone would let it
    // through as a tag.
    if (idleTag.isValid() && !idleTag.isNull())
        tag = idleTag.toString();
    // The namespace is spelled out because the plain name would find this member function and hide
    // the free one.
    return corvane::twinsFolderLabel(shown, tag, byteCountFromQml(movedCount));
}

QString DuplicateViews::keeperID(const DuplicateGroupRecord& group, const QStringList& selection) const
{
    return duplicateKeeperID(group.group(), duplicateViewsSelection(selection)).value_or(QString());
}

double DuplicateViews::bytesToFree(const DuplicateGroupRecord& group, const QStringList& selection) const
{
    // QML numbers are doubles, which hold whole byte counts exactly up to 2^53.
    return double(duplicateBytesToFree(group.group(), duplicateViewsSelection(selection)));
}

bool DuplicateViews::showsPair(const DuplicateGroupRecord& group) const
{
    return duplicateGroupShowsPair(group.group());
}

double DuplicateViews::tilt(int position) const
{
    return duplicateCopyCardTilt(position);
}

QVariantMap DuplicateViews::gridColumns(double availableWidth) const
{
    const DuplicateGridColumns columns = duplicateGridColumns(availableWidth);
    return {{QStringLiteral("count"), columns.count}, {QStringLiteral("width"), columns.width}};
}

QVariant DuplicateViews::rangeSelection(const DuplicateGroupRecord& group, const QStringList& selection,
                                        const QString& anchorID, const QString& clickedID) const
{
    const std::optional<QSet<QString>> next =
        duplicateRangeSelection(group.group(), duplicateViewsSelection(selection), anchorID, clickedID);
    // A null pointer variant reaches QML as null; an invalid QVariant would arrive as undefined.
    if (!next)
        return QVariant::fromValue(nullptr);
    // A QSet has no fixed order, so the ids are sorted to give the same list for the same
    // selection. This is text order, not the order of the cards.
    QStringList ids(next->begin(), next->end());
    ids.sort();
    return ids;
}

bool DuplicateViews::shiftIsHeld() const
{
    // Qt reports the modifiers as of the last event it received, so ask while handling the click
    // rather than later.
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

void DuplicateViews::reveal(const QString& path) const
{
    if (!path.isEmpty())
        reveal_({path});
}

} // namespace corvane
