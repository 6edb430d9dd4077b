/*
 * Runs one table of addresses through revealLocalFile and openLocalFile with recording callbacks.
 * Both must return true and call back once for a file URL, and return false without calling back
 * for anything else.
 */
#include "platform/apps/LocalFileActions.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(LocalFileActionsTest, OnlyALocalFileIsShownOrOpened)
{
    const struct {
        const char* url;
        const char* path; // empty: left alone
    } cases[] = {
        {"file:///home/u/Pictures/a.png", "/home/u/Pictures/a.png"},
        {"file:///home/u/Mod%20%C3%A8le%201", "/home/u/Mod \u00E8le 1"},
        {"https://example.com/a.png", ""},
        {"photos-asset://library/A/L0/001", ""},
        // No scheme: a path-like text is no file URL.
        {"/home/u/Pictures/a.png", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromUtf8(c.url));
        const bool acts = *c.path != '\0';
        QList<QStringList> revealed;
        QList<QUrl> opened;
        EXPECT_EQ(revealLocalFile(url, [&](const QStringList& paths) { revealed << paths; }), acts);
        EXPECT_EQ(openLocalFile(url, [&](const QUrl& given) { opened << given; }), acts);
        // Reveal receives the decoded path, so %20 arrives as a space and %C3%A8 as è, while open
        // receives the URL as it was given.
        EXPECT_EQ(revealed, acts ? QList<QStringList>{{QString::fromUtf8(c.path)}} : QList<QStringList>{});
        EXPECT_EQ(opened, acts ? QList<QUrl>{url} : QList<QUrl>{});
    }
}

} // namespace
} // namespace corvane
