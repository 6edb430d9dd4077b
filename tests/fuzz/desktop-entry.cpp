// Desktop entry files of the autostart folders.
#include "platform/apps/DesktopEntry.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<corvane::DesktopEntry> entry = corvane::DesktopEntry::parse(bytes))
        (void)entry->program();
    if (const std::optional<QByteArray> hidden = corvane::hiddenDesktopEntry(bytes)) {
        // Hiding keeps the entry an entry, now hidden.
        const std::optional<corvane::DesktopEntry> again = corvane::DesktopEntry::parse(*hidden);
        if (!again || !again->hidden)
            __builtin_trap();
    }
    return 0;
}
