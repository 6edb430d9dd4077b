#pragma once

#include <QVariantMap>

namespace corvane {

struct DuplicateFileItem;
struct DuplicateGroup;

// A group as the Duplicates views take it in QML:
//   {id, fullHash, fileSize, displayName, copyCount, wastedBytes, items: [copy, …]}
// and each copy:
//   {id, url (a file URL), path, displayName, pathExtension, logicalSize, allocatedSize,
//    privateSize (absent when not known), effectiveSize, isHardLink, isPackage,
//    modificationDate (a date, absent without one)}
// Byte counts are numbers; the views compute nothing from a path but its text.
QVariantMap duplicateGroupValue(const DuplicateGroup& group);
QVariantMap duplicateFileItemValue(const DuplicateFileItem& item);

// The group or copy back from such a value, for the rules the views ask C++ for; what is
// missing reads as empty, 0 bytes and no date.
DuplicateGroup duplicateGroupFromValue(const QVariantMap& value);
DuplicateFileItem duplicateFileItemFromValue(const QVariantMap& value);

} // namespace corvane
