#pragma once

#include <QString>

#include <optional>
#include <span>

namespace corvane {

// A chat app whose caches Smart Scan presents as chat media.
struct ChatApp {
    QString bundleIdentifier;
    QString name;
    QString mediaDescription;
};

// Telegram's chat media. So far: the chat apps and the match that recognises them.
class ChatMediaScanner {
public:
    static const QString& telegramBundleIdentifier(); // "ru.keepcoder.Telegram"

    // The six chat apps, in their fixed order: Telegram, Discord, Slack, Microsoft Teams,
    // Zoom, WhatsApp.
    static std::span<const ChatApp> chatApps();

    // The bundle identifier of the first chat app that the junk engine's owner match takes for
    // the same app as `owner`; none without an owner or when no chat app matches.
    static std::optional<QString> chatApp(const std::optional<QString>& owner);
};

} // namespace corvane
