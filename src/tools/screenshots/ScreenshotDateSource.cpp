/*
 * Turns date sources into their stored names and back, both through one table. Renaming an entry
 * would make values stored under the former name read back as none, since lookup finds only the
 * texts listed here.
 */
#include "tools/screenshots/ScreenshotDateSource.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto screenshotDateSourceTexts = enumTexts<ScreenshotDateSource>({
    {ScreenshotDateSource::spotlightContentCreation, u"spotlightContentCreation"},
    {ScreenshotDateSource::parsedFilename, u"parsedFilename"},
    {ScreenshotDateSource::fileCreation, u"fileCreation"},
    {ScreenshotDateSource::modification, u"modification"},
});

} // namespace

QString toString(ScreenshotDateSource source)
{
    return screenshotDateSourceTexts.text(source);
}

std::optional<ScreenshotDateSource> screenshotDateSourceFromString(QStringView text)
{
    return screenshotDateSourceTexts.value(text);
}

} // namespace corvane
