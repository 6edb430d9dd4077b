/*
 * Turns a selection policy into its text and back through one table, so the two directions can't
 * drift apart.
 */
#include "tools/photos/SimilarPhotosSelectionPolicy.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// The texts are stored as well as shown: after a change to one, a choice stored under the old text
// reads back as none.
constexpr auto similarPhotosSelectionPolicyTexts = enumTexts<SimilarPhotosSelectionPolicy>({
    {SimilarPhotosSelectionPolicy::smartly, u"Smartly"},
    {SimilarPhotosSelectionPolicy::oldest, u"Oldest"},
    {SimilarPhotosSelectionPolicy::newest, u"Newest"},
    {SimilarPhotosSelectionPolicy::smallest, u"Smallest"},
    {SimilarPhotosSelectionPolicy::largest, u"Largest"},
    {SimilarPhotosSelectionPolicy::deselectAll, u"Deselect All"},
});

} // namespace

QString toString(SimilarPhotosSelectionPolicy policy)
{
    return similarPhotosSelectionPolicyTexts.text(policy);
}

std::optional<SimilarPhotosSelectionPolicy> similarPhotosSelectionPolicyFromString(QStringView text)
{
    return similarPhotosSelectionPolicyTexts.value(text);
}

} // namespace corvane
