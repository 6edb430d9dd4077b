/*
 * Runs revealInFileManager against recording routes in place of a real desktop. Files are first
 * offered to the file manager as URIs, and a folder is opened only when that route reports
 * failure.
 */
#include "platform/apps/FileManagerReveal.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct RecordedRoutes {
    bool fileManagerAnswers = true;
    QList<QStringList> shown;
    QStringList opened;

    // The returned routes point back to this record, so it must stay in place for as long as they
    // are used.
    FileManagerRoutes routes()
    {
        return {[this](const QStringList& uris) {
                    shown.append(uris);
                    return fileManagerAnswers;
                },
                [this](const QString& folder) { opened.append(folder); }};
    }
};

TEST(FileManagerRevealTest, ShowsTheFilesSelectedOrOpensTheFirstOnesFolder)
{
    struct Case {
        const char* label;
        bool fileManagerAnswers;
        QStringList paths;
        QList<QStringList> shown;
        QStringList opened;
    };
    // In the unanswered row the attempt is still recorded with both URIs, and then only the first
    // path counts: /home/u/a/b leads to /home/u/a, and the folder of /home/u/c is not opened.
    const QList<Case> cases{
        {"answered", true, {"/home/u/Library/Logs/Claude"}, {{"file:///home/u/Library/Logs/Claude"}}, {}},
        // A name with a space and a non-ASCII letter travels as one encoded URI.
        {"encoded", true, {"/home/u/Mod èle 1"}, {{"file:///home/u/Mod%20%C3%A8le%201"}}, {}},
        {"no file manager",
         false,
         {"/home/u/a/b", "/home/u/c"},
         {{"file:///home/u/a/b", "file:///home/u/c"}},
         {"/home/u/a"}},
        {"nothing to show", true, {}, {}, {}},
    };
    for (const Case& test : cases) {
        RecordedRoutes recorded;
        recorded.fileManagerAnswers = test.fileManagerAnswers;
        revealInFileManager(test.paths, recorded.routes());
        EXPECT_EQ(recorded.shown, test.shown) << test.label;
        EXPECT_EQ(recorded.opened, test.opened) << test.label;
    }
}

} // namespace
} // namespace corvane
