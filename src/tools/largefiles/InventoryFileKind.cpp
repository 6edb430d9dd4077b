/*
 * Decides which kind a file inventory record belongs to and turns kinds into their stored names,
 * back again, and into labels. One table of rows serves all the text lookups. A record's category
 * is asked first; failing that, its content type is looked up in a hash that is filled once by
 * running each known type through an ordered list of ancestor rules. Whatever nothing claims ends
 * as `other`.
 */
#include "tools/largefiles/InventoryFileKind.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/UniformTypes.h"
#include "storage/FileInventoryRecord.h"

#include <QHash>
#include <QStringList>

namespace corvane {

namespace {

struct InventoryKindRow {
    InventoryFileKind kind;
    const char16_t* name;
    const char16_t* label;
};

// The rows stand in the order of the enum's cases, because label() uses the case's number as the
// index: `audio` is 3 and finds the fourth row. A case added or moved in the enum has to be added
// or moved here too.
constexpr std::array<InventoryKindRow, 7> kInventoryKindRows = {{
    {InventoryFileKind::all, u"all", u"All"},
    {InventoryFileKind::documents, u"documents", u"Documents"},
    {InventoryFileKind::imagesAndVideo, u"imagesAndVideo", u"Images & Video"},
    {InventoryFileKind::audio, u"audio", u"Audio"},
    {InventoryFileKind::archives, u"archives", u"Archives"},
    {InventoryFileKind::developer, u"developer", u"Developer"},
    {InventoryFileKind::other, u"other", u"Other"},
}};

constexpr auto kInventoryKindTexts = enumTexts(kInventoryKindRows, &InventoryKindRow::kind, &InventoryKindRow::name);

// Tried in order: source code is text to the type tree, so it is asked for before text.
InventoryFileKind kindByConformance(const QString& type)
{
    const struct {
        const char* ancestor;
        InventoryFileKind kind;
    } rules[] = {
        {"public.image", InventoryFileKind::imagesAndVideo},  {"public.movie", InventoryFileKind::imagesAndVideo},
        {"public.audio", InventoryFileKind::audio},           {"public.archive", InventoryFileKind::archives},
        {"public.source-code", InventoryFileKind::developer}, {"public.text", InventoryFileKind::documents},
        {"com.adobe.pdf", InventoryFileKind::documents},      {"public.presentation", InventoryFileKind::documents},
        {"public.spreadsheet", InventoryFileKind::documents},
    };
    // The first ancestor the type conforms to wins, so moving a rule changes the kind of a type
    // that conforms to several.
    for (const auto& rule : rules) {
        if (contentTypeConforms(type, QString::fromLatin1(rule.ancestor)))
            return rule.kind;
    }
    return InventoryFileKind::other;
}

// Every known type's kind, worked out once: the results page asks for it per record at every
// keystroke.
const QHash<QString, InventoryFileKind>& kindsOfContentTypes()
{
    // Filled on the first call and only read afterwards; the language makes that first
    // initialization safe across threads.
    static const QHash<QString, InventoryFileKind> kinds = [] {
        QHash<QString, InventoryFileKind> built;
        for (const QString& type : knownContentTypes())
            built.insert(type, kindByConformance(type));
        return built;
    }();
    return kinds;
}

} // namespace

QString toString(InventoryFileKind kind)
{
    return kInventoryKindTexts.text(kind);
}

std::optional<InventoryFileKind> inventoryFileKindFromString(QStringView text)
{
    return kInventoryKindTexts.value(text);
}

QString label(InventoryFileKind kind)
{
    return staticText(kInventoryKindRows[size_t(kind)].label);
}

InventoryFileKind inventoryFileKind(const FileInventoryRecord& record)
{
    // Comes before the content type, so an image in the "Xcode" category is `developer`, not
    // `imagesAndVideo`.
    if (record.category == u"Xcode" || record.category == u"Package Managers")
        return InventoryFileKind::developer;
    if (!record.contentType)
        return InventoryFileKind::other;
    // A type that is not among the known ones has no entry and falls back to `other`; the ancestor
    // rules are not tried for it here.
    return kindsOfContentTypes().value(*record.contentType, InventoryFileKind::other);
}

} // namespace corvane
