/*
 * Turns appearance and desk values into the labels and dot colours the settings show, with labels
 * held in compile-time tables and dot colours read from the desk's palette.
 */
#include "settings/AppearanceOptions.h"

#include "platform/foundation/EnumText.h"

namespace corvane {
namespace {

constexpr auto kLookOptionLabels = enumTexts<LFAppearance>({
    {LFAppearance::light, u"Light"},
    {LFAppearance::dark, u"Dark"},
    {LFAppearance::system, u"Match my Mac"},
});

constexpr auto kDeskTitles = enumTexts<LFDesk>({
    {LFDesk::plain, u"Plain"},
    {LFDesk::zarid, u"Zarid"},
    {LFDesk::sage, u"Sage"},
    {LFDesk::blush, u"Blush"},
    {LFDesk::harbour, u"Harbour"},
    {LFDesk::lilac, u"Lilac"},
    {LFDesk::butter, u"Butter"},
    {LFDesk::slate, u"Slate"},
});

constexpr DeskSwatch kPlainDeskSwatch{0x8A8A90, 0x0F0F11};

} // namespace

QString lookOptionLabel(LFAppearance appearance)
{
    return kLookOptionLabels.text(appearance);
}

QString deskTitle(LFDesk desk)
{
    return kDeskTitles.text(desk);
}

DeskSwatch deskSwatch(LFDesk desk)
{
    // A null palette means the desk has none, so the pointer is tested before either colour is
    // read.
    const LFDeskPalette* palette = deskPalette(desk);
    return palette ? DeskSwatch{palette->accent, palette->window.dark} : kPlainDeskSwatch;
}

} // namespace corvane
