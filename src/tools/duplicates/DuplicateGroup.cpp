/*
 * Works out a group's byte figures, and which of its copies would free space, from the items alone
 * without touching the disk. Hard-link marks, link counts and the volume and file identifiers
 * decide this for each copy. visitCopies joins those answers, and both the reclaimable figures and
 * copiesFreeingTheirFile go through it, so they agree on which copies free bytes. Nothing is
 * cached: a call walks the items again, so code comparing many groups does well to keep the
 * results.
 */
#include "tools/duplicates/DuplicateGroup.h"

#include "platform/foundation/SaturatingSum.h"

#include <QHash>
#include <QPair>

#include <algorithm>

namespace corvane {

namespace {

// Both signs are needed: the first name met of a file is not marked as a hard link, yet its link
// count can be 2.
bool holdsSeveralNames(const DuplicateFileItem& item)
{
    return item.isHardLink || item.linkCount > 1;
}

// Calls visit(copy, frees) for each copy in order, frees as copiesFreeingTheirFile says.
template <typename Visit>
void visitCopies(const DuplicateGroup& group, Visit visit)
{
    // Most groups hold no file with a second name: nothing to look up then.
    if (std::none_of(group.items.begin(), group.items.end(), holdsSeveralNames)) {
        for (const DuplicateFileItem& item : group.items)
            visit(item, true);
        return;
    }
    const std::vector<bool> sharing = group.copiesSharingAFile();
    // The first test covers names inside the group, the second names anywhere. A file with link
    // count 2 whose other name is not in the group shares nothing here but still frees nothing.
    for (std::size_t index = 0; index < group.items.size(); ++index)
        visit(group.items[index], !sharing[index] && group.items[index].linkCount <= 1);
}

struct Reclaimable {
    qint64 bytes = 0;
    qint64 copies = 0;
};

// Sizes 10, 20 and 30 that all free give 2 copies and 50 bytes, the 10 staying. If the 30 has a
// second name elsewhere, it stays instead, and the 10 and 20 give 2 copies and 30 bytes.
Reclaimable reclaimableOf(const DuplicateGroup& group)
{
    // The sum of all but one smallest copy, rather than the whole sum less the smallest, so a
    // total beyond the limit still stops at the limit.
    const DuplicateFileItem* smallest = nullptr;
    qint64 freeing = 0;
    bool everyCopyFrees = true;
    visitCopies(group, [&](const DuplicateFileItem& item, bool frees) {
        everyCopyFrees = everyCopyFrees && frees;
        if (!frees)
            return;
        ++freeing;
        if (smallest == nullptr || item.effectiveSize() < smallest->effectiveSize())
            smallest = &item;
    });
    // A copy that frees nothing can be the one that stays.
    if (!everyCopyFrees)
        smallest = nullptr;
    Reclaimable reclaimable;
    visitCopies(group, [&](const DuplicateFileItem& item, bool frees) {
        // Compared by address, not size, so that among equally small copies just one is left out.
        if (!frees || &item == smallest)
            return;
        ++reclaimable.copies;
        reclaimable.bytes = saturatingAdd(reclaimable.bytes, item.effectiveSize());
    });
    reclaimable.bytes = std::max<qint64>(0, reclaimable.bytes);
    return reclaimable;
}

} // namespace

qint64 DuplicateGroup::totalBytes() const
{
    qint64 total = 0;
    for (const DuplicateFileItem& item : items) {
        if (!item.isHardLink)
            total = saturatingAdd(total, item.effectiveSize());
    }
    return total;
}

qint64 DuplicateGroup::wastedBytes() const
{
    return reclaimableOf(*this).bytes;
}

qint64 DuplicateGroup::freeingCopyCount() const
{
    return reclaimableOf(*this).copies;
}

std::vector<bool> DuplicateGroup::copiesSharingAFile() const
{
    std::vector<bool> sharing(items.size(), false);
    // Most groups hold no hard link: nothing to look up then.
    if (std::none_of(items.begin(), items.end(), [](const DuplicateFileItem& item) { return item.isHardLink; }))
        return sharing;
    // Names are counted per file first and marked afterwards, so the first name of a file is
    // marked too, not just the later ones. A copy without both identifiers can only be marked by
    // its own hard-link flag.
    QHash<QPair<QString, QString>, int> names;
    for (const DuplicateFileItem& item : items) {
        if (item.volumeIdentifier && item.fileResourceIdentifier)
            ++names[{*item.volumeIdentifier, *item.fileResourceIdentifier}];
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DuplicateFileItem& item = items[index];
        sharing[index] = item.isHardLink
            || (item.volumeIdentifier && item.fileResourceIdentifier
                && names.value({*item.volumeIdentifier, *item.fileResourceIdentifier}) > 1);
    }
    return sharing;
}

std::vector<bool> DuplicateGroup::copiesFreeingTheirFile() const
{
    std::vector<bool> freeing;
    freeing.reserve(items.size());
    visitCopies(*this, [&freeing](const DuplicateFileItem&, bool frees) { freeing.push_back(frees); });
    return freeing;
}

bool DuplicateGroup::isNamesOfOneFile() const
{
    if (items.size() < 2)
        return false;
    const DuplicateFileItem& first = items.front();
    // Two missing identifiers compare equal below, so without this test copies of unknown identity
    // would pass as names of one file.
    if (!first.volumeIdentifier || !first.fileResourceIdentifier)
        return false;
    return std::all_of(items.begin() + 1, items.end(), [&first](const DuplicateFileItem& item) {
        return item.volumeIdentifier == first.volumeIdentifier
            && item.fileResourceIdentifier == first.fileResourceIdentifier;
    });
}

std::optional<FileTimestamp> DuplicateGroup::newestModificationDate() const
{
    std::optional<FileTimestamp> newest;
    for (const DuplicateFileItem& item : items) {
        if (item.modificationDate && (!newest || *item.modificationDate > *newest))
            newest = item.modificationDate;
    }
    return newest;
}

QString DuplicateGroup::displayName() const
{
    if (items.empty())
        return QStringLiteral("Duplicate item");
    return items.front().displayName;
}

} // namespace corvane
