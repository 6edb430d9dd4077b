// Update feeds: the application's own and the appcasts of installed applications.
#include "platform/foundation/AppError.h"
#include "selfupdate/UpdateFeed.h"
#include "tools/updates/VivuvarAppcastParser.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const corvane::UpdateFeedParseResult feed = corvane::parseUpdateFeed(bytes);
    if (feed.ok())
        (void)corvane::newestUpdateAbove(feed.items, QStringLiteral("1.2.3"));
    try {
        (void)corvane::VivuvarAppcastParser::parse(bytes);
    } catch (const corvane::AppError&) {
        // XML that is not well formed.
    }
    const QString text = QString::fromUtf8(bytes);
    (void)corvane::VivuvarAppcastParser::feedDate(text);
    (void)corvane::VivuvarAppcastParser::plainReleaseNotes(text);
    return 0;
}
