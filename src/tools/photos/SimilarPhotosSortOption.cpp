/*
 * Keeps one table pairing each sort order with its text, read in both directions, so the text
 * written for an order is the very text that is matched when it is read back.
 */
#include "tools/photos/SimilarPhotosSortOption.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto similarPhotosSortOptionTexts = enumTexts<SimilarPhotosSortOption>({
    {SimilarPhotosSortOption::size, u"Size"},
    {SimilarPhotosSortOption::name, u"Name"},
    {SimilarPhotosSortOption::date, u"Date"},
});

} // namespace

QString toString(SimilarPhotosSortOption option)
{
    return similarPhotosSortOptionTexts.text(option);
}

std::optional<SimilarPhotosSortOption> similarPhotosSortOptionFromString(QStringView text)
{
    return similarPhotosSortOptionTexts.value(text);
}

} // namespace corvane
