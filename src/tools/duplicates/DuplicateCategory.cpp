/*
 * Translates duplicate categories to and from their texts and derives a category from a file
 * name's extension. Both extension lookups end in one table, built on first use, and fall back to
 * `other`. The path version works on Qt text, while the name version lower-cases raw bytes in a
 * fixed buffer and so allocates nothing for the name.
 */
#include "tools/duplicates/DuplicateCategory.h"

#include "platform/foundation/EnumText.h"

#include <QHash>

#include <array>

namespace corvane {

namespace {

// Read in both directions: a changed text also changes what duplicateCategoryFromString accepts,
// and a text stored before would no longer be recognised.
constexpr auto duplicateCategoryTexts = enumTexts<DuplicateCategory>({
    {DuplicateCategory::all, u"All Files"},
    {DuplicateCategory::applications, u"Applications"},
    {DuplicateCategory::archives, u"Archives"},
    {DuplicateCategory::audio, u"Audio"},
    {DuplicateCategory::documents, u"Documents"},
    {DuplicateCategory::pictures, u"Pictures"},
    {DuplicateCategory::videos, u"Videos"},
    {DuplicateCategory::other, u"Other"},
});

struct CategoryExtensions {
    DuplicateCategory category;
    // Refers to its elements without owning them, which is enough for lists used only while the
    // table is built.
    std::initializer_list<const char16_t*> extensions;
};

// In the order the lists are tried; no extension is in two lists.
const QHash<QStringView, DuplicateCategory>& duplicateCategoryByExtension()
{
    // The keys are views of string literals, which last for the whole run; a key viewing a
    // temporary string would dangle. Initialisation of a local static is thread-safe, and the
    // table is only read afterwards.
    static const QHash<QStringView, DuplicateCategory> table = [] {
        // Entries must be lower case, without the dot, ASCII and at most 16 characters, or the
        // lookups below cannot find them.
        const CategoryExtensions lists[] = {
            {DuplicateCategory::applications, {u"app", u"appex", u"xpc", u"framework", u"bundle", u"plugin"}},
            {DuplicateCategory::archives,
             {u"zip", u"7z", u"rar", u"tar", u"gz", u"bz2", u"xz", u"dmg", u"pkg", u"iso", u"jar"}},
            {DuplicateCategory::audio,
             {u"aac", u"aif", u"aiff", u"alac", u"flac", u"m4a", u"mp3", u"ogg", u"wav", u"wma"}},
            {DuplicateCategory::documents,
             {u"csv", u"doc", u"docx", u"epub", u"key", u"md", u"numbers", u"pages", u"pdf", u"ppt", u"pptx", u"rtf",
              u"txt", u"xls", u"xlsx"}},
            {DuplicateCategory::pictures,
             {u"avif", u"bmp", u"gif", u"heic", u"heif", u"jpeg", u"jpg", u"png", u"raw", u"svg", u"tif", u"tiff",
              u"webp"}},
            {DuplicateCategory::videos,
             {u"avi", u"flv", u"m4v", u"mkv", u"mov", u"mp4", u"mpeg", u"mpg", u"webm", u"wmv"}},
        };
        QHash<QStringView, DuplicateCategory> byExtension;
        // insert replaces an existing value, so an extension put in two lists would take the
        // category of the later one.
        for (const CategoryExtensions& list : lists) {
            for (const char16_t* extension : list.extensions)
                byExtension.insert(QStringView(extension), list.category);
        }
        return byExtension;
    }();
    return table;
}

} // namespace

QString toString(DuplicateCategory category)
{
    return duplicateCategoryTexts.text(category);
}

std::optional<DuplicateCategory> duplicateCategoryFromString(QStringView text)
{
    return duplicateCategoryTexts.value(text);
}

DuplicateCategory duplicateCategoryOfPath(QStringView path)
{
    // Lets a folder path match too: "/a/Foo.app/" becomes "/a/Foo.app" and gives applications. A
    // path of slashes alone ends up empty and gives `other`.
    while (path.endsWith(u'/'))
        path.chop(1);
    // Without a slash lastIndexOf gives -1, so the name starts at 0 and is the whole text.
    const QStringView name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return DuplicateCategory::other;
    // Only the last extension counts: "a.tar.gz" is looked up as "gz". The lowered string must
    // stay in a local, since the lookup takes a view of it.
    const QString extension = name.mid(dot + 1).toString().toLower();
    return duplicateCategoryByExtension().value(QStringView(extension), DuplicateCategory::other);
}

DuplicateCategory duplicateCategoryOfName(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return DuplicateCategory::other;
    const std::string_view extension = name.substr(dot + 1);
    // Every listed extension is short ASCII; anything longer or wider is in no list.
    constexpr std::size_t longestListed = 16;
    if (extension.size() > longestListed)
        return DuplicateCategory::other;
    std::array<char16_t, longestListed> lowered{};
    for (std::size_t index = 0; index < extension.size(); ++index) {
        // Plain char may be signed, and a byte of a non-ASCII character would then be negative and
        // slip past the 0x80 test.
        const auto byte = static_cast<unsigned char>(extension[index]);
        if (byte >= 0x80)
            return DuplicateCategory::other;
        lowered[index] = static_cast<char16_t>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    }
    // The view covers just the filled part, not the zeros behind it: "Clip.MP4" is looked up as
    // the three characters "mp4".
    return duplicateCategoryByExtension().value(QStringView(lowered.data(), static_cast<qsizetype>(extension.size())),
                                                DuplicateCategory::other);
}

size_t qHash(DuplicateCategory category, size_t seed) noexcept
{
    // The leading :: is needed because the overload in this namespace hides Qt's global ones from
    // an unqualified call.
    return ::qHash(static_cast<std::uint8_t>(category), seed);
}

} // namespace corvane
