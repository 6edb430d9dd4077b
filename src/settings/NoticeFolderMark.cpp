/*
 * Gives each folder mark the text the QML drawing takes, from one compile-time table; a new mark
 * needs its row here as well as its enum case.
 */
#include "settings/NoticeFolderMark.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto noticeFolderMarkRows = enumTexts<NoticeFolderMark>({
    {NoticeFolderMark::lock, u"lock"},
    {NoticeFolderMark::eyes, u"eyes"},
    {NoticeFolderMark::vivuvar, u"vivuvar"},
    {NoticeFolderMark::check, u"check"},
    {NoticeFolderMark::photos, u"photos"},
    {NoticeFolderMark::download, u"download"},
});

} // namespace

QString toString(NoticeFolderMark mark)
{
    return noticeFolderMarkRows.text(mark);
}

} // namespace corvane
