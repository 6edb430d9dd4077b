/*
 * Checks which files ChatMediaCleaner::clean deletes from a temporary Telegram home and whether
 * its receipt matches what happened on disk. A test fills the home with files of chosen ages,
 * passes the home's scanner to clean, and compares the receipt and the files that remain. To
 * count, refuse or disturb deletions it passes its own RemoveEntry, which gets an open folder and
 * a bare file name and hands over to unlinkEntry for the real work.
 */
#include "ChatMediaTestSupport.h"

#include "tools/smartscan/chatmedia/ChatMediaCleaner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace corvane {
namespace {

using test::TelegramHome;
using Receipt = ChatMediaCleaner::Receipt;
using Blocking = ChatMediaCleaner::Blocking;

TEST(ChatMediaCleaner, NothingTickedOrTelegramRunningRemovesNothing)
{
    TelegramHome fixture;
    const QString old = fixture.addMedia(QStringLiteral("telegram-cloud-old"), 40);
    int removals = 0;
    // Counts attempts, so a total of zero shows that no deletion was even tried, which the
    // surviving file alone would not prove.
    const ChatMediaCleaner::RemoveEntry counting = [&](int folder, const char* name) {
        ++removals;
        return ChatMediaCleaner::unlinkEntry(folder, name);
    };

    // The last field of the receipt is set only where Telegram runs and some age is ticked; with
    // nothing ticked the receipt stays empty either way. In "onlyRecent" the sole file is 40 days
    // old, so no file matches.
    const std::tuple<const char*, QSet<ChatMediaAge>, Blocking, Receipt> cases[] = {
        {"noAges", {}, Blocking::none, Receipt{}},
        {"noAgesWhileRunning", {}, Blocking::telegramRunning, Receipt{}},
        {"running", {ChatMediaAge::old, ChatMediaAge::recent}, Blocking::telegramRunning, Receipt{0, 0, 0, true}},
        {"onlyRecent", {ChatMediaAge::recent}, Blocking::none, Receipt{}},
    };
    for (const auto& [name, ages, blocking, receipt] : cases)
        EXPECT_EQ(ChatMediaCleaner::clean(ages, fixture.scanner(), blocking, counting), receipt) << name;
    EXPECT_EQ(removals, 0);
    EXPECT_TRUE(test::exists(old));
}

TEST(ChatMediaCleaner, DeletesTheTickedAgesAsTheyAreNow)
{
    TelegramHome fixture;
    const QString opened = fixture.addMedia(QStringLiteral("telegram-cloud-opened"), 40);
    const QString old = fixture.addMedia(QStringLiteral("telegram-cloud-old"), 40, 20'000);
    // Lies in a second account's media folder, so the cleaning has to cover more than one account.
    const QString other = fixture.addMedia(QStringLiteral("telegram-peer-photo-1"), 50, 9000,
                                           TelegramHome::media(QStringLiteral("account-2")));
    const QString recent = fixture.addMedia(QStringLiteral("telegram-cloud-recent"), 1);
    // Differs from the media names by its capital T alone. It is 40 days old, so if it were taken
    // for media the count below would be 4 and not 3.
    const QString notMedia = fixture.addMedia(QStringLiteral("Telegram-cloud-1"), 40);
    const QList<ChatMediaScanner::File> reviewed = fixture.scanner().mediaFiles();
    ASSERT_EQ(std::count_if(reviewed.begin(), reviewed.end(),
                            [](const ChatMediaScanner::File& file) { return file.age == ChatMediaAge::old; }),
              3);

    // The user opens one file after the review: it is recent now and stays.
    fixture.home.setTimes(opened, TelegramHome::daysBefore(0.5), TelegramHome::daysBefore(40));
    // Sizes are taken now because the files are gone after the cleaning.
    const qint64 oldBytes = test::blockBytes(old);
    const qint64 otherBytes = test::blockBytes(other);
    const qint64 expectedBytes = oldBytes + otherBytes;

    // clean() gets the scanner and not the reviewed list, so ages are judged again: three files
    // were old at the review, and two are removed.
    Receipt receipt = ChatMediaCleaner::clean({ChatMediaAge::old}, fixture.scanner(), Blocking::none);
    // The folders' listing order is the file system's: what went is compared as a set.
    EXPECT_EQ(receipt.removedFiles, (QHash<QString, qint64>{{old, oldBytes}, {other, otherBytes}}));
    // Emptied after its own check so that the totals can be compared in one step: two files
    // removed, none skipped.
    receipt.removedFiles.clear();
    EXPECT_EQ(receipt, (Receipt{expectedBytes, 2, 0, false}));
    EXPECT_FALSE(test::exists(old));
    EXPECT_FALSE(test::exists(other));
    for (const QString& kept : {opened, recent, notMedia})
        EXPECT_TRUE(test::exists(kept)) << kept.toStdString();

    const Receipt everything =
        ChatMediaCleaner::clean({ChatMediaAge::old, ChatMediaAge::recent}, fixture.scanner(), Blocking::none);
    // The two are the opened file, which counts as recent now, and the one that was recent from
    // the start.
    EXPECT_EQ(everything.removedCount, 2);
    EXPECT_FALSE(test::exists(opened));
    EXPECT_FALSE(test::exists(recent));
    EXPECT_TRUE(test::exists(notMedia));
}

TEST(ChatMediaCleaner, AFileGoneCountsNowhereAndAFailedDeletionOnceAsSkipped)
{
    TelegramHome fixture;
    const QString refused = fixture.addMedia(QStringLiteral("telegram-cloud-refused"), 40);
    const QString vanished = fixture.addMedia(QStringLiteral("telegram-cloud-vanished"), 40);
    const QString removed = fixture.addMedia(QStringLiteral("telegram-cloud-removed"), 40);
    const qint64 removedBytes = test::blockBytes(removed);

    // Tests run as root, who may delete anything: the refusal is handed in.
    const ChatMediaCleaner::RemoveEntry remove = [&](int folder, const char* name) {
        // A remover reports failure by returning an error number, so the file stays and is counted
        // as skipped.
        if (std::strcmp(name, "telegram-cloud-refused") == 0)
            return EACCES;
        // The file is deleted just before unlinkEntry looks for it, so the real call meets a
        // missing file.
        if (std::strcmp(name, "telegram-cloud-vanished") == 0)
            std::remove(QFile::encodeName(vanished).constData()); // another process was quicker
        return ChatMediaCleaner::unlinkEntry(folder, name);
    };
    // Of three old files one counts as removed and one as skipped; the vanished one is in neither
    // count, and its bytes are not claimed.
    EXPECT_EQ(ChatMediaCleaner::clean({ChatMediaAge::old}, fixture.scanner(), Blocking::none, remove),
              (Receipt{removedBytes, 1, 1, false, {{removed, removedBytes}}}));
    EXPECT_TRUE(test::exists(refused));
    EXPECT_FALSE(test::exists(removed));
}

TEST(ChatMediaCleaner, AMediaFolderSwappedForALinkCannotTurnTheDeletionElsewhere)
{
    TelegramHome fixture;
    const QString media = fixture.home.path(TelegramHome::media());
    fixture.addMedia(QStringLiteral("telegram-cloud-1"), 40);
    // Has the same name as the media file, so a deletion that looked the path up again through the
    // link would hit this one.
    const QString decoy = fixture.home.addFile(QStringLiteral("Documents/keep/telegram-cloud-1"), QByteArray("mine"));

    bool swapped = false;
    const ChatMediaCleaner::RemoveEntry swapThenRemove = [&](int folder, const char* name) {
        // The swap is made once, at the first deletion, when the file has been listed and the
        // folder is already open. The real folder moves aside and a link to the decoy's folder
        // takes its path.
        if (!swapped) {
            swapped = true;
            EXPECT_EQ(std::rename(QFile::encodeName(media).constData(),
                                  QFile::encodeName(media + QStringLiteral("-moved")).constData()),
                      0);
            fixture.home.addSymlink(media, fixture.home.path(QStringLiteral("Documents/keep")));
        }
        // The open folder still refers to the moved directory, since a rename does not change what
        // an open descriptor points to. The name is therefore removed there and not behind the
        // link.
        return ChatMediaCleaner::unlinkEntry(folder, name);
    };
    EXPECT_EQ(
        ChatMediaCleaner::clean({ChatMediaAge::old}, fixture.scanner(), Blocking::none, swapThenRemove).removedCount,
        1);
    // Without this the test could pass although the swap never took place.
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(test::exists(decoy)) << "the file behind the link is left alone";
    EXPECT_FALSE(test::exists(media + QStringLiteral("-moved/telegram-cloud-1")))
        << "the file listed is the one removed";
}

} // namespace
} // namespace corvane
