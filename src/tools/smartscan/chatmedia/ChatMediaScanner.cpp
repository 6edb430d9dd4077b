/*
 * Keeps the fixed table of chat apps and answers lookups in it; nothing here reads the disk. A
 * cache's owner is first matched to an app, which yields the table's own bundle identifier. That
 * identifier then finds the app's name and media line by exact comparison. The owner match may
 * accept other spellings, so its result, not the raw owner, is what belongs in the later lookups.
 */
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include "tools/junk/JunkCleanupService.h"

#include <algorithm>
#include <array>

namespace corvane {

const QString& ChatMediaScanner::telegramBundleIdentifier()
{
    static const QString identifier = QStringLiteral("ru.keepcoder.Telegram");
    return identifier;
}

// Built on the first call and kept until the program ends, so the span and pointers into it stay
// valid. The order matters: chatApp() takes the first match.
std::span<const ChatApp> ChatMediaScanner::chatApps()
{
    static const std::array<ChatApp, 6> apps{{
        {telegramBundleIdentifier(), QStringLiteral("Telegram"),
         QStringLiteral("Photos and videos not opened in 30 days")},
        {QStringLiteral("com.hnc.Discord"), QStringLiteral("Discord"),
         QStringLiteral("Images and videos from your servers")},
        {QStringLiteral("com.tinyspeck.slackmacgap"), QStringLiteral("Slack"),
         QStringLiteral("Images and files from your workspaces")},
        {QStringLiteral("com.microsoft.teams2"), QStringLiteral("Microsoft Teams"),
         QStringLiteral("Images and files from your chats")},
        {QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom"), QStringLiteral("Meeting and chat files")},
        {QStringLiteral("net.whatsapp.WhatsApp"), QStringLiteral("WhatsApp"),
         QStringLiteral("Cached images from your chats")},
    }};
    return apps;
}

std::optional<QString> ChatMediaScanner::chatApp(const std::optional<QString>& owner)
{
    if (!owner)
        return std::nullopt;
    for (const ChatApp& app : chatApps()) {
        // Each app is asked about in a set of its own, because a yes for all six together would
        // not tell which one matched.
        if (JunkCleanupService::ownerIsRunning(owner, QSet<QString>{app.bundleIdentifier}))
            return app.bundleIdentifier;
    }
    return std::nullopt;
}

namespace {

// Returns a pointer into the static table, or null for an unknown identifier; callers do not own
// it.
const ChatApp* chatAppWithIdentifier(const QString& bundleIdentifier)
{
    const std::span<const ChatApp> apps = ChatMediaScanner::chatApps();
    const auto found = std::find_if(apps.begin(), apps.end(),
                                    [&](const ChatApp& app) { return app.bundleIdentifier == bundleIdentifier; });
    return found == apps.end() ? nullptr : &*found;
}

} // namespace

std::optional<QString> ChatMediaScanner::appName(const QString& bundleIdentifier)
{
    if (const ChatApp* app = chatAppWithIdentifier(bundleIdentifier))
        return app->name;
    return std::nullopt;
}

std::optional<QString> ChatMediaScanner::mediaDescription(const QString& bundleIdentifier)
{
    if (const ChatApp* app = chatAppWithIdentifier(bundleIdentifier))
        return app->mediaDescription;
    return std::nullopt;
}

} // namespace corvane
