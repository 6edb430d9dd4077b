#pragma once

#include "disk/FileTimestamp.h"

#include <QString>

#include <optional>

class QLocale;
class QTimeZone;

namespace corvane {

// The texts of the Duplicates screens that are built from values. Counts are written as plain
// decimal numbers in front of their words, whatever the count.

// The file-type chip: the extension upper-cased, cut to its first four characters; "FILE"
// without one.
QString duplicateExtensionChipLabel(const QString& fileExtension);

// A copy's path with the home folder written "~": only when the path is the home folder or
// continues below it, so "/home/bobby" is not shortened for the home "/home/bob". Shown as text:
// a byte that is not UTF-8 reads as U+FFFD.
QString duplicateDisplayPath(const QString& path, const QString& home);

// "3 copies" under a group row's name; "2 names of one file" for a group of one file's names.
QString duplicateCopiesText(qint64 count, bool namesOfOneFile = false);
// "3 identical copies · " that leads the detail's line; the size and " each" follow. For a
// group of one file's names "2 names of one file · ", and the size alone follows.
QString duplicateIdenticalCopiesText(qint64 count, bool namesOfOneFile = false);
// "1.2 MB to free" on the detail's badge.
QString duplicateToFreeText(qint64 bytes);
// "Modified " and the date, abbreviated, in `zone`; none without a date.
std::optional<QString> duplicateModifiedText(const std::optional<FileTimestamp>& modified, const QLocale& locale,
                                             const QTimeZone& zone);

// The scanning page's detail line after the scan mode's name.
QString duplicateScanningDetail(const QString& modeTitle);

// What the twins folder says to assistive technology in each of its phases.
enum class TwinsFolderPhase { idle, scanning, done };
QString twinsFolderLabel(TwinsFolderPhase phase, const std::optional<QString>& idleTag, qint64 movedCount);

} // namespace corvane
