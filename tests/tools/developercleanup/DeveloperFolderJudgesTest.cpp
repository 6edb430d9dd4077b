/*
 * Runs the folder judges on an invented tree and checks that helper threads change neither the
 * order nor the number of judgements. The loop plays the walk: it pops a folder, awaits its
 * judgement, notes the path, pushes the children and reports the folder as taken. The callback
 * counts judgements per path, and the noted order is compared with a recursive reference.
 */
#include "tools/developercleanup/DeveloperFolderJudges.h"

#include "tools/developercleanup/JudgedDeveloperFolder.h"
#include "tools/scanning/ScanControlFlags.h"

#include <gtest/gtest.h>

#include <QHash>

#include <mutex>

namespace corvane {
namespace {

// A tree of five folders a level, four levels deep, judged by name alone.
void judgeByName(JudgedDeveloperFolder& folder)
{
    // Gives each judged folder exactly one entry, so the walk can tell that await returned a
    // judged folder and that it was not judged twice.
    folder.entries.push_back({JudgedDeveloperEntry::Kind::files, 0, 1});
    // The root "r" has no slash, so the count of slashes is the depth: r/0/1/2/3 has four and gets
    // no children. That makes 1 + 5 + 25 + 125 + 625 = 781 folders.
    if (folder.path.count('/') >= 4)
        return;
    for (int index = 0; index < 5; ++index) {
        auto child = std::make_shared<JudgedDeveloperFolder>();
        child->path = folder.path + '/' + QByteArray::number(index);
        folder.children.push_back(std::move(child));
    }
}

// The folders in the order a walk alone takes them: the last child first.
QList<QByteArray> walkedAlone(const QByteArray& path)
{
    QList<QByteArray> order{path};
    if (path.count('/') < 4) {
        // Counts down because the walk pushes children 0 to 4 on a stack and pops 4 first.
        for (int index = 4; index >= 0; --index)
            order.append(walkedAlone(path + '/' + QByteArray::number(index)));
    }
    return order;
}

struct JudgingCase {
    const char* name;
    int threads;
    qint64 roomAhead;
    bool cancelled;
};

TEST(DeveloperFolderJudgesTest, EveryFolderIsJudgedOnceAndTakenInTheWalksOrder)
{
    const JudgingCase cases[] = {
        {"the walk alone", 0, 1 << 16, false},
        {"threads with room", 3, 1 << 16, false},
        {"threads with room for one folder: the walk judges most itself", 3, 1, false},
        {"a cancelled scan's threads stop, the walk still ends", 3, 1 << 16, true},
    };
    for (const JudgingCase& judgingCase : cases) {
        SCOPED_TRACE(judgingCase.name);
        ScanControlFlags flags;
        // Set before the judges exist, so the threads meet a cancelled scan from the start and
        // await must still deliver every folder.
        if (judgingCase.cancelled)
            flags.cancel();
        // Guards judged, which the callback may change from several threads at once; taken is
        // touched by the loop alone and needs no lock.
        std::mutex mutex;
        QHash<QByteArray, int> judged;
        QList<QByteArray> taken;
        {
            // Lives in a block of its own so that the judges are gone before judged is read
            // without the lock.
            DeveloperFolderJudges judges(
                judgingCase.threads,
                [&](JudgedDeveloperFolder& folder) {
                    judgeByName(folder);
                    const std::lock_guard lock(mutex);
                    ++judged[folder.path];
                },
                flags, judgingCase.roomAhead);
            auto root = std::make_shared<JudgedDeveloperFolder>();
            root->path = "r";
            std::vector<std::shared_ptr<JudgedDeveloperFolder>> folders{root};
            while (!folders.empty()) {
                const std::shared_ptr<JudgedDeveloperFolder> folder = std::move(folders.back());
                folders.pop_back();
                // Has to come before entries and children are read, since a thread may still be
                // filling them.
                judges.await(*folder);
                ASSERT_EQ(folder->entries.size(), 1U);
                taken.append(folder->path);
                for (std::shared_ptr<JudgedDeveloperFolder>& child : folder->children)
                    folders.push_back(std::move(child));
                judges.taken(*folder);
            }
        }
        EXPECT_EQ(taken, walkedAlone("r"));
        EXPECT_EQ(judged.size(), taken.size());
        for (auto count = judged.cbegin(); count != judged.cend(); ++count)
            EXPECT_EQ(count.value(), 1) << count.key().constData();
    }
}

} // namespace
} // namespace corvane
