/*
 * Keeps a running tally of files by kind and turns it into scan findings. Each added file is
 * sorted by the extension of its name, which goes through the general file kinds to the coarser
 * ones counted here, and then updates the sum, the count and the short list of largest files for
 * that kind. Findings can be taken at any point between additions, since building them only reads
 * the three maps.
 */
#include "tools/largefiles/LargeFileKindTally.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/LFFileKind.h"
#include "platform/foundation/SaturatingSum.h"

#include <algorithm>

namespace corvane {

namespace {

using TallyKind = LargeFileKindTally::Kind;

struct TallyKindRow {
    TallyKind kind;
    const char16_t* name;
    const char16_t* title;
};

// title() indexes this table with the kind's number, so the rows keep the enum's order:
// `diskImages` is 1 and finds "Disk images" in the second row.
constexpr std::array<TallyKindRow, 7> kTallyKindRows = {{
    {TallyKind::videos, u"videos", u"Videos"},
    {TallyKind::diskImages, u"diskImages", u"Disk images"},
    {TallyKind::archives, u"archives", u"Archives"},
    {TallyKind::documents, u"documents", u"Documents"},
    {TallyKind::images, u"images", u"Images"},
    {TallyKind::audio, u"audio", u"Audio"},
    {TallyKind::other, u"other", u"Other files"},
}};

constexpr auto kTallyKindTexts = enumTexts(kTallyKindRows, &TallyKindRow::kind, &TallyKindRow::name);

constexpr qsizetype kBiggestKept = 3;

// Folds the general file kinds into the tally's seven. Every case is listed without a default, so
// a compiler that checks switches can point out a newly added kind; the return after the switch
// covers a value outside the cases.
TallyKind tallyKindOfFileKind(LFFileKind kind)
{
    switch (kind) {
    case LFFileKind::pdf:
    case LFFileKind::document:
    case LFFileKind::spreadsheet:
    case LFFileKind::slides:
    case LFFileKind::text:
        return TallyKind::documents;
    case LFFileKind::image:
    case LFFileKind::design:
        return TallyKind::images;
    case LFFileKind::video:
        return TallyKind::videos;
    case LFFileKind::audio:
        return TallyKind::audio;
    case LFFileKind::archive:
        return TallyKind::archives;
    case LFFileKind::diskImage:
        return TallyKind::diskImages;
    case LFFileKind::code:
    case LFFileKind::data:
    case LFFileKind::font:
    case LFFileKind::unknown:
        return TallyKind::other;
    }
    return TallyKind::other;
}

} // namespace

QString toString(LargeFileKindTally::Kind kind)
{
    return kTallyKindTexts.text(kind);
}

std::optional<LargeFileKindTally::Kind> largeFileTallyKindFromString(QStringView text)
{
    return kTallyKindTexts.value(text);
}

QString title(LargeFileKindTally::Kind kind)
{
    return staticText(kTallyKindRows[size_t(kind)].title);
}

QUuid findingIdentifier(LargeFileKindTally::Kind kind)
{
    // The index is padded with zeros to twelve decimal digits: `audio` is 5 and ends in
    // 000000000005. Reordering the enum would therefore hand one kind's identifier to another.
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(int(kind), 12, 10, QLatin1Char('0')));
}

LargeFileKindTally::Kind LargeFileKindTally::kind(const QString& fileName)
{
    // The extension of the last path component, as a file path reads it.
    const QStringView lastComponent = QStringView(fileName).mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    // Only the last component is searched, so the dot in "v1.2/readme" is not taken for an
    // extension. A name without a dot gives an empty extension, and ".profile" gives "profile".
    const qsizetype dot = lastComponent.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : lastComponent.mid(dot + 1).toString();
    return tallyKindOfFileKind(fileKindForExtension(extension));
}

void LargeFileKindTally::add(const QString& name, const QString& relativePath, qint64 fileBytes,
                             const std::optional<QDateTime>& lastUsed)
{
    const Kind tallied = kind(name);
    // The first file of a kind creates its entry at zero through operator[]. The sum stops at the
    // limit of the type instead of overflowing.
    bytes[tallied] = saturatingAdd(bytes[tallied], fileBytes);
    counts[tallied] += 1;
    QList<File>& largest = biggest[tallied];
    largest.append({name, relativePath, fileBytes, lastUsed});
    // The new file was appended last and the sort is stable, so it lands behind files of its own
    // size. With 9, 7 and 5 kept, a new 7 gives 9, 7, 7, 5, and the 5 is then cut off. The list
    // never holds more than four entries.
    std::stable_sort(largest.begin(), largest.end(),
                     [](const File& left, const File& right) { return left.bytes > right.bytes; });
    if (largest.size() > kBiggestKept)
        largest.resize(kBiggestKept);
}

std::optional<ScanFinding> LargeFileKindTally::finding(Kind kind) const
{
    // Looks up with find(), as operator[] would insert an entry and cannot be used in a const
    // method.
    const auto count = counts.find(kind);
    if (count == counts.end() || count->second <= 0)
        return std::nullopt;
    ScanFinding finding;
    finding.id = findingIdentifier(kind);
    finding.name = title(kind);
    finding.category = toString(kind);
    const auto total = bytes.find(kind);
    finding.bytes = total == bytes.end() ? 0 : total->second;
    finding.itemCount = count->second;
    finding.risk = CleanupRisk::unknown;
    finding.isRecoverable = true;
    finding.ruleIdentifier = QStringLiteral("large-files.kind.") + toString(kind);
    // The breakdowns list just the largest files kept, while the bytes and the item count cover
    // all of them: five videos give an item count of 5 but three breakdowns.
    if (const auto files = biggest.find(kind); files != biggest.end()) {
        for (const File& file : files->second)
            finding.breakdowns.append(
                {file.relativePath, file.name, file.relativePath, file.bytes, 1, file.lastUsed, {}});
    }
    return finding;
}

QList<ScanFinding> LargeFileKindTally::findings() const
{
    QList<ScanFinding> all;
    for (Kind kind : allLargeFileTallyKinds) {
        if (std::optional<ScanFinding> found = finding(kind))
            all.append(std::move(*found));
    }
    return all;
}

} // namespace corvane
