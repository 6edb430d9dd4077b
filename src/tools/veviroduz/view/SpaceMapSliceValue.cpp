/*
 * Copies the slice's fields, its tone flattened into four colours, so the value stays usable after
 * the slice is gone.
 */
#include "tools/veviroduz/view/SpaceMapSliceValue.h"

#include "tools/veviroduz/view/SpaceMapSlice.h"

namespace corvane {

SpaceMapSliceValue::SpaceMapSliceValue(const SpaceMapSlice& slice)
    : id_(slice.id)
    , title_(slice.title)
    , bytes_(slice.bytes)
    , top_(slice.color.top)
    , bottom_(slice.color.bottom)
    , back_(slice.color.back)
    , text_(slice.color.text)
    , sourceItem_(slice.item)
{
}

SpaceMapItemValue SpaceMapSliceValue::item() const
{
    // Callers tell this empty value from a real item by hasItem().
    return sourceItem_ ? SpaceMapItemValue(*sourceItem_) : SpaceMapItemValue();
}

} // namespace corvane
