/*
 * Checks a settings store that keeps named values in a property list file, mostly with real files
 * in temporary folders. A change shows in memory at once and is written by another thread; flush
 * and the store's destruction both wait for that write, so the tests look at the raw file only
 * after one of them. Many tests open a second store on the same path to see what was really kept.
 * Cases that need a file size limit, fewer privileges or a mount run in a forked child, which
 * leaves the test process as it was.
 */
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/PropertyList.h"

#include "NestedPropertyLists.h"
#include "platform/fs/ForkedChild.h"
#include "support/FileEntries.h"
#include "support/QmlWarningCapture.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <limits>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

using namespace corvane;
using corvane::test::TemporaryDirectory;

namespace {

// Finds regular files only. A moved-aside pipe or device link does not show up here, so the test
// of odd entries lists the folder itself.
QStringList corruptSiblings(const TemporaryDirectory& dir, const QString& name)
{
    return QDir(dir.path()).entryList({name + QStringLiteral(".corrupt-*")}, QDir::Files);
}

// Parses the file without a store in between, so the result is what is on disk and not what a
// store remembers. A missing or unreadable file gives an empty map, so callers should expect at
// least one value.
QVariantMap valuesInTheFile(const QString& path)
{
    const std::optional<QVariant> parsed = parsePropertyList(test::fileContents(path));
    return parsed ? parsed->toMap() : QVariantMap();
}

// A file writer that keeps what each write got and on which thread, and holds the first write
// until the test lets it go. The waits are bounded only so a fault ends the test instead of
// hanging it.
class HeldFirstWrite {
public:
    // One call of the writer, with the contents already parsed; contents that do not parse are
    // kept as an empty map.
    struct Write {
        std::thread::id thread;
        QVariantMap values;
    };

    // The returned function holds a pointer to this object, so the object must outlive the store
    // that uses it. It writes no file, and its empty result reports success.
    UserDefaults::FileWriter writer()
    {
        return [this](const QString&, const QByteArray& contents) -> std::optional<QString> {
            bool first = false;
            {
                // The lock covers only the record and the choice of the first write. It is
                // released before the wait below, so writes() can be called while a write is held.
                std::lock_guard lock(mutex_);
                const std::optional<QVariant> parsed = parsePropertyList(contents);
                writes_.push_back({std::this_thread::get_id(), parsed ? parsed->toMap() : QVariantMap()});
                first = writes_.size() == 1;
            }
            if (first) {
                // A semaphore remembers its release, so it does not matter whether the test starts
                // waiting before or after this point. The same holds for letItGo().
                started_.release();
                (void)proceed_.try_acquire_for(guard);
            }
            return std::nullopt;
        };
    }
    // False if no write began within the guard time.
    bool waitForTheFirstWrite() { return started_.try_acquire_for(guard); }
    void letItGo() { proceed_.release(); }
    // Returns a copy taken under the lock, because the writer's thread may still be adding to the
    // list.
    std::vector<Write> writes() const
    {
        std::lock_guard lock(mutex_);
        return writes_;
    }

private:
    static constexpr std::chrono::seconds guard{60};
    mutable std::mutex mutex_;
    std::vector<Write> writes_;
    std::binary_semaphore started_{0};
    std::binary_semaphore proceed_{0};
};

} // namespace

TEST(UserDefaults, ValuesSurviveAReopenWithTheirTypes)
{
    TemporaryDirectory dir;
    // Neither folder exists yet, so the save has to create both.
    const QString path = dir.filePath(QStringLiteral("nested/folder/defaults.plist"));
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC);
    // Property lists count dates in seconds from the start of 2001, so this one is stored as a
    // negative number, -31622399.5, and its half second has to survive as well.
    const QDateTime beforeReference = QDateTime::fromMSecsSinceEpoch(946684800500LL, Qt::UTC); // 2000-01-01
    const QVariantMap nested{{QStringLiteral("inner"), QVariant(qint64(7))},
                             {QStringLiteral("list"), QVariantList{QVariant(true), QVariant(QStringLiteral("x"))}}};
    {
        // The inner scope destroys this store, and so writes its values, before the second one
        // opens the file.
        UserDefaults defaults(path);
        defaults.setValue(QStringLiteral("flag"), true);
        defaults.setValue(QStringLiteral("count"), qint64(-42));
        defaults.setValue(QStringLiteral("huge"), std::numeric_limits<qint64>::max());
        defaults.setValue(QStringLiteral("smallInt"), 5); // int widens to a 64-bit integer
        defaults.setValue(QStringLiteral("ratio"), 0.25);
        defaults.setValue(QStringLiteral("name"), QStringLiteral("Größe — “quoted”"));
        // The length is given because the data starts with a zero byte; read as a C string it
        // would be empty.
        defaults.setValue(QStringLiteral("blob"), QByteArray("\x00\x01\xff", 3));
        defaults.setValue(QStringLiteral("when"), date);
        defaults.setValue(QStringLiteral("before2001"), beforeReference);
        defaults.setValue(QStringLiteral("names"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        defaults.setValue(QStringLiteral("tree"), nested);
    }
    UserDefaults reopened(path);
    EXPECT_EQ(reopened.boolValue(QStringLiteral("flag")), true);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("count")), -42);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("huge")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(reopened.integerValue(QStringLiteral("smallInt")), 5);
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("ratio")), 0.25);
    EXPECT_EQ(reopened.stringValue(QStringLiteral("name")), QStringLiteral("Größe — “quoted”"));
    EXPECT_EQ(reopened.dataValue(QStringLiteral("blob")), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(reopened.dateValue(QStringLiteral("when")), date);
    EXPECT_EQ(reopened.dateValue(QStringLiteral("before2001")), beforeReference);
    EXPECT_EQ(reopened.stringListValue(QStringLiteral("names")),
              QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(reopened.value(QStringLiteral("tree")), QVariant(nested));
    // One key for each setValue above, so nothing was dropped or added on the way.
    EXPECT_EQ(reopened.keys().size(), 11);
}

TEST(UserDefaults, TheFileIsABinaryPropertyListOfADictionary)
{
    TemporaryDirectory dir;
    const QString path = dir.filePath(QStringLiteral("defaults.plist"));
    UserDefaults defaults(path);
    defaults.setValue(QStringLiteral("sidebar.folded"), true);
    // The bytes are read straight from the file below, so the write has to be finished first.
    defaults.flush();
    const QByteArray bytes = test::fileContents(path);
    // The signature and version that open a binary property list.
    EXPECT_TRUE(bytes.startsWith("bplist00"));
    const auto parsed = parsePropertyList(bytes);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, QVariant(QVariantMap{{QStringLiteral("sidebar.folded"), QVariant(true)}}));
}

TEST(UserDefaults, ReadsAnXmlPropertyListWrittenElsewhere)
{
    TemporaryDirectory dir;
    const QString path = dir.writeFile(QStringLiteral("defaults.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>onboarding.completed</key><true/>
  <key>negative</key><integer>-5</integer>
  <key>mode</key><string>faster</string>
  <key>when</key><date>2001-01-01T00:00:10Z</date>
</dict>
</plist>
)");
    UserDefaults defaults(path);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("onboarding.completed")), true);
    EXPECT_EQ(defaults.integerValue(QStringLiteral("negative")), -5);
    EXPECT_EQ(defaults.stringValue(QStringLiteral("mode")), QStringLiteral("faster"));
    // The start of 2001 is 978307200 seconds after the Unix epoch, and the file's date is ten
    // seconds later.
    EXPECT_EQ(defaults.dateValue(QStringLiteral("when")), QDateTime::fromMSecsSinceEpoch(978307210000LL, Qt::UTC));
}

// The typed getters do not convert, except from an integer to a double. Each row sets one stored
// type against all seven getters.
TEST(UserDefaults, AKeyHoldingAnotherTypeReadsAsAbsent)
{
    TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    defaults.setValue(QStringLiteral("bool"), true);
    defaults.setValue(QStringLiteral("int"), qint64(3));
    defaults.setValue(QStringLiteral("double"), 2.5);
    // The text "1", like the data "1" below, could be taken for a number or a flag, yet only its
    // own getter may return it.
    defaults.setValue(QStringLiteral("string"), QStringLiteral("1"));
    defaults.setValue(QStringLiteral("data"), QByteArray("1"));
    defaults.setValue(QStringLiteral("date"), QDateTime::currentDateTimeUtc());
    // One element that is not a string is enough for the string list getter to refuse the whole
    // list.
    defaults.setValue(QStringLiteral("mixedList"), QVariantList{QVariant(QStringLiteral("a")), QVariant(qint64(1))});

    struct Case {
        const char* key;
        bool asBool, asInteger, asDouble, asString, asData, asDate, asStringList;
    };
    const Case cases[] = {
        {"bool", true, false, false, false, false, false, false},
        {"int", false, true, true, false, false, false, false}, // an integer reads as a double too
        {"double", false, false, true, false, false, false, false},
        {"string", false, false, false, true, false, false, false},
        {"data", false, false, false, false, true, false, false},
        {"date", false, false, false, false, false, true, false},
        {"mixedList", false, false, false, false, false, false, false},
        {"missing", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(defaults.boolValue(key).has_value(), c.asBool);
        EXPECT_EQ(defaults.integerValue(key).has_value(), c.asInteger);
        EXPECT_EQ(defaults.doubleValue(key).has_value(), c.asDouble);
        EXPECT_EQ(defaults.stringValue(key).has_value(), c.asString);
        EXPECT_EQ(defaults.dataValue(key).has_value(), c.asData);
        EXPECT_EQ(defaults.dateValue(key).has_value(), c.asDate);
        EXPECT_EQ(defaults.stringListValue(key).has_value(), c.asStringList);
    }
    EXPECT_EQ(defaults.doubleValue(QStringLiteral("int")), 3.0);
}

TEST(UserDefaults, UnreadableFilesAreMovedAsideAndReplaced)
{
    struct Case {
        const char* name;
        QByteArray contents;
    };
    // Two of these are well-formed property lists whose root is not a dictionary, and they are set
    // aside like broken ones. The deeply nested ones could use up the stack of a parser that calls
    // itself for each level.
    const Case cases[] = {
        {"not a property list", QByteArray("this is not a property list\n")},
        {"truncated binary", QByteArray("bplist00\xd1\x01\x02", 11)},
        {"array at the root", binaryPropertyList(QVariantList{QVariant(qint64(1))})},
        {"string at the root", QByteArray(R"(<?xml version="1.0"?><plist version="1.0"><string>x</string></plist>)")},
        {"20,000 nested arrays, XML", test::nestedArraysXml(20000)},
        {"20,000 nested arrays, binary", test::nestedArraysBinary(20000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty file is not set aside at all, so a helper that returned nothing would turn this
        // into a different case.
        ASSERT_FALSE(c.contents.isEmpty());
        TemporaryDirectory dir;
        const QString path = dir.writeFile(QStringLiteral("defaults.plist"), c.contents);

        UserDefaults defaults(path);
        EXPECT_TRUE(defaults.keys().isEmpty());
        const QStringList aside = corruptSiblings(dir, QStringLiteral("defaults.plist"));
        ASSERT_EQ(aside.size(), 1);
        // Setting a file aside must keep its bytes, so that the user's data can still be
        // recovered.
        EXPECT_EQ(test::fileContents(dir.filePath(aside.first())), c.contents);

        defaults.setValue(QStringLiteral("key"), QStringLiteral("value"));
        // The second store opens without a flush of the first, and must still see the new value.
        EXPECT_EQ(UserDefaults(path).stringValue(QStringLiteral("key")), QStringLiteral("value"));
        // Compared again because a save has been asked for since; it must go to the settings file
        // and leave the moved-aside one alone.
        EXPECT_EQ(test::fileContents(dir.filePath(aside.first())), c.contents);
    }
}

// The name has 240 + 6 = 246 bytes, and ".corrupt-" brings it to 255, so whatever follows the dash
// goes over the limit.
TEST(UserDefaults, AFileThatCannotBeMovedAsideIsNeverOverwritten)
{
    TemporaryDirectory dir;
    // A name so long that the moved-aside name would pass the file system's limit of 255 bytes,
    // so the rename fails (for root as well).
    const QString name = QString(240, QLatin1Char('d')) + QStringLiteral(".plist");
    const QByteArray foreign("garbage that is not ours");
    const QString path = dir.writeFile(name, foreign);
    {
        UserDefaults defaults(path);
        defaults.setValue(QStringLiteral("key"), true);
        EXPECT_EQ(defaults.boolValue(QStringLiteral("key")), true); // kept in memory
    }
    // Read after the store is gone, so a write made during destruction would show here too.
    EXPECT_EQ(test::fileContents(path), foreign);
    // The folder still holds the one file under its old name, with no copy beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
}

TEST(UserDefaults, AFileThatCannotBeReadIsNeverOverwritten)
{
    TemporaryDirectory dir;
    // A folder where the file should be: it cannot be read as a file, so it must stay as it is.
    const QString path = dir.makeDirectory(QStringLiteral("defaults.plist"));
    // Something inside the folder shows afterwards that it was neither emptied nor replaced.
    dir.writeFile(QStringLiteral("defaults.plist/inside"), "kept");
    {
        UserDefaults defaults(path);
        defaults.setValue(QStringLiteral("key"), true);
        EXPECT_EQ(defaults.boolValue(QStringLiteral("key")), true);
        defaults.flush(); // returns: nothing is to be written
        // The value lives in memory only, and the store must go on saying so even after a flush.
        EXPECT_TRUE(defaults.hasUnsavedChanges());
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(test::fileContents(dir.filePath(QStringLiteral("defaults.plist/inside"))), QByteArray("kept"));
}

TEST(UserDefaults, OddEntriesAtTheNameAreMovedAsideUnread)
{
    for (const test::OddEntry entry : {test::OddEntry::fifo, test::OddEntry::linkToDevice}) {
        SCOPED_TRACE(test::describe(entry));
        TemporaryDirectory dir;
        const QString path = dir.filePath(QStringLiteral("defaults.plist"));
        test::placeOddEntry(entry, path);

        UserDefaults defaults(path); // would never return if it read through the entry
        EXPECT_TRUE(defaults.keys().isEmpty());
        // Pipes and links to devices are listed only with QDir::System, which the shared helper
        // does not ask for.
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("defaults.plist.corrupt-*")}, QDir::AllEntries | QDir::System);
        ASSERT_EQ(aside.size(), 1);
        defaults.setValue(QStringLiteral("key"), true);
        defaults.flush();
        EXPECT_FALSE(defaults.hasUnsavedChanges());
        // isFile follows links, so a link to a device would fail here: a regular file must have
        // taken the entry's place.
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(UserDefaults(path).boolValue(QStringLiteral("key")), true);
    }
}

// The store neither reads nor writes through a link at its path. Following it would mix another
// file's values into the settings, or overwrite that file.
TEST(UserDefaults, ALinkAtTheNameIsReplacedAndWhatItPointsAtIsUntouched)
{
    TemporaryDirectory dir;
    const QByteArray outsideContents = binaryPropertyList(QVariantMap{{QStringLiteral("theirs"), QVariant(true)}});
    const QString outside = dir.writeFile(QStringLiteral("elsewhere/other.plist"), outsideContents);
    const QString path = dir.filePath(QStringLiteral("config/defaults.plist"));
    dir.makeDirectory(QStringLiteral("config"));
    test::placeLink(path, outside);

    UserDefaults defaults(path);
    // The link leads to a valid dictionary with this key, so finding the key would mean that the
    // link was followed.
    EXPECT_FALSE(defaults.contains(QStringLiteral("theirs")));
    defaults.setValue(QStringLiteral("ours"), QStringLiteral("value"));
    defaults.flush();

    EXPECT_EQ(test::fileContents(outside), outsideContents);
    // The save put a regular file where the link was.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(UserDefaults(path).keys(), QStringList{QStringLiteral("ours")});
}

TEST(UserDefaults, AFailedSaveKeepsTheEarlierFileAndTheNextChangeSavesEverything)
{
    TemporaryDirectory dir;
    const QString path = dir.filePath(QStringLiteral("defaults.plist"));
    // The temporary store is destroyed at the end of this statement, which writes the file that
    // the next line reads.
    UserDefaults(path).setValue(QStringLiteral("earlier"), true);
    const QByteArray earlier = test::fileContents(path);
    ASSERT_FALSE(earlier.isEmpty());

    // The size limit binds the whole process, hence the child. Failed expectations in a child
    // would not reach this process, so it returns its findings as text, to be compared in one
    // piece.
    const test::ChildOutcome outcome = test::runInChild([&]() -> std::string {
        std::string findings;
        UserDefaults defaults(path);
        // Leaves room for the earlier file and 64 bytes more, far too little for the 8192 bytes
        // set next, so that save has to fail.
        test::limitFileSize(static_cast<rlim_t>(earlier.size()) + 64);
        defaults.setValue(QStringLiteral("large"), QByteArray(8192, 'x'));
        defaults.flush();
        findings += defaults.hasUnsavedChanges() ? "unsaved\n" : "saved\n";
        findings += test::fileContents(path) == earlier ? "earlier kept\n" : "earlier lost\n";
        // Hidden files are listed too, so a partly written temporary file left behind would show
        // up.
        findings += QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString() + "\n";
        test::liftFileSizeLimit();
        // This change is small, but its save has to carry "large" as well, which the failed one
        // left unsaved.
        defaults.setValue(QStringLiteral("later"), true);
        defaults.flush();
        findings += defaults.hasUnsavedChanges() ? "unsaved\n" : "saved\n";
        const UserDefaults reopened(path);
        findings += reopened.keys().join(QLatin1Char(' ')).toStdString() + "\n";
        return findings;
    });
    // A child that could not set up its conditions has proved nothing, so the test is skipped
    // before its findings are judged.
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, "unsaved\nearlier kept\ndefaults.plist\nsaved\nearlier large later\n");
}

// Zero bytes count as no settings yet, unlike the broken contents above, so there is nothing worth
// setting aside.
TEST(UserDefaults, EmptyFileStartsEmptyAndIsNotMovedAside)
{
    TemporaryDirectory dir;
    const QString path = dir.writeFile(QStringLiteral("defaults.plist"), QByteArray());
    UserDefaults defaults(path);
    EXPECT_TRUE(defaults.keys().isEmpty());
    EXPECT_TRUE(corruptSiblings(dir, QStringLiteral("defaults.plist")).isEmpty());
}

TEST(UserDefaults, RemovingValues)
{
    TemporaryDirectory dir;
    const QString path = dir.filePath(QStringLiteral("defaults.plist"));
    UserDefaults defaults(path);
    for (const char* key :
         {"NSSplitView Subview Frames main", "NSSplitView Subview Frames side", "NSSplitView", "sidebar.folded"})
        defaults.setValue(QString::fromLatin1(key), true);

    QSignalSpy changes(&defaults, &UserDefaults::valueChanged);
    // The prefix takes the two longer keys. The plain "NSSplitView" is shorter than the prefix and
    // stays, although the others start with it.
    defaults.removeValues(QStringLiteral("NSSplitView Subview Frames"));
    EXPECT_EQ(defaults.keys(), QStringList({QStringLiteral("NSSplitView"), QStringLiteral("sidebar.folded")}));
    // One signal for each key removed, not one for the call.
    EXPECT_EQ(changes.size(), 2);

    defaults.removeValue(QStringLiteral("sidebar.folded"));
    defaults.setValue(QStringLiteral("NSSplitView"), QVariant()); // an invalid value removes
    EXPECT_TRUE(defaults.keys().isEmpty());
    EXPECT_FALSE(defaults.contains(QStringLiteral("NSSplitView")));
    // The removals must reach a newly opened store too, not only this one's memory.
    EXPECT_TRUE(UserDefaults(path).keys().isEmpty());
    // The two single removals add one signal each to the two before.
    EXPECT_EQ(changes.size(), 4);

    // Removing what is not there changes nothing, so the count must stay at four.
    defaults.removeValue(QStringLiteral("never there"));
    defaults.removeValues(QStringLiteral("none with this prefix"));
    EXPECT_EQ(changes.size(), 4);
}

TEST(UserDefaults, ChangeSignalOncePerRealChange)
{
    TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    QSignalSpy changes(&defaults, &UserDefaults::valueChanged);

    defaults.setValue(QStringLiteral("a"), qint64(1));
    defaults.setValue(QStringLiteral("a"), qint64(1)); // same value: no change
    defaults.setValue(QStringLiteral("a"), 1.0); // same number, other type: a change
    defaults.setValue(QStringLiteral("b"), QStringLiteral("x"));
    // A URL is not a property list type. The store ignores it, with no entry and no signal.
    defaults.setValue(QStringLiteral("c"), QVariant::fromValue(QUrl(QStringLiteral("file:///x")))); // refused

    // Five calls, three changes. This has to be an ASSERT, because the lines below index into the
    // list.
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(changes.at(1).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(changes.at(2).at(0).toString(), QStringLiteral("b"));
    EXPECT_FALSE(defaults.contains(QStringLiteral("c")));
}

TEST(UserDefaults, ChangesFromAnotherThreadAreSignalledOnTheOwnersThread)
{
    TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    QThread* signalledOn = nullptr;
    // A direct connection runs the lambda on whichever thread emits, so it records where the
    // signal was really sent. A queued one would hide an emission on the worker.
    QObject::connect(
        &defaults, &UserDefaults::valueChanged, &defaults, [&signalledOn] { signalledOn = QThread::currentThread(); },
        Qt::DirectConnection);
    QSignalSpy changes(&defaults, &UserDefaults::valueChanged);

    std::unique_ptr<QThread> worker(QThread::create([&defaults] {
        for (int i = 0; i < 50; ++i)
            defaults.setValue(QStringLiteral("key%1").arg(i), qint64(i));
    }));
    worker->start();
    // Waiting here blocks this thread without running its event loop, so queued signals cannot
    // arrive before the checks below.
    worker->wait();

    EXPECT_EQ(defaults.keys().size(), 50);
    // The signals were queued to this thread; none arrived on the worker.
    EXPECT_EQ(signalledOn, nullptr);
    // Each wait runs the event loop and returns once a signal has come, so it is repeated until
    // all 50 are in. If nothing arrives for five seconds, the test ends.
    while (changes.size() < 50)
        ASSERT_TRUE(changes.wait(5000)) << "only " << changes.size() << " change signals arrived";
    EXPECT_EQ(changes.size(), 50);
    EXPECT_EQ(signalledOn, QThread::currentThread());
}

TEST(UserDefaults, StandardStoreFileName)
{
    // Only the last part of the path is compared, so the folder before it may differ between
    // machines.
    EXPECT_TRUE(UserDefaults::standardFilePath().endsWith(QStringLiteral("/app.corvane.Corvane.plist")));
}

TEST(UserDefaults, ASettingsFolderThatCannotBeMadeIsReportedWithItsReason)
{
    struct Case {
        const char* name;
        // Runs in the child before the write; returns the settings file's path.
        std::function<QString(const TemporaryDirectory&)> arrange;
        // Text that the logged warning must contain.
        const char* reason;
    };
    const Case cases[] = {
        {"a file in the way",
         [](const TemporaryDirectory& dir) {
             dir.writeFile(QStringLiteral("config"), "not a folder");
             return dir.filePath(QStringLiteral("config/corvane/defaults.plist"));
         },
         "a file is in the way"},
        {"no permission",
         [](const TemporaryDirectory& dir) {
             const QString locked = dir.makeDirectory(QStringLiteral("locked"));
             // The folder can be listed and entered but not written to, so making "config" inside
             // it is refused.
             QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             // Permissions bind only without root's privileges.
             test::dropToNobody();
             return locked + QStringLiteral("/config/defaults.plist");
         },
         "Permission denied"},
        {"a read-only file system",
         [](const TemporaryDirectory& dir) {
             const QString mounted = dir.makeDirectory(QStringLiteral("readonly"));
             test::mountPrivateTmpfs(QFile::encodeName(mounted).constData());
             // The file system is mounted writable first and then switched to read-only by a
             // remount.
             if (::mount(nullptr, QFile::encodeName(mounted).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr)
                 != 0)
                 throw test::ChildSkip("cannot make the tmpfs read-only: " + test::systemText(errno));
             return mounted + QStringLiteral("/config/defaults.plist");
         },
         "Read-only file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory dir;
        // Each case has its own child, so dropped privileges or a mount from one do not carry over
        // to the next.
        const test::ChildOutcome outcome = test::runInChild([&] {
            const QString path = c.arrange(dir);
            // The capture has to be in place before the store writes, and the flush below makes
            // sure that the write has been tried before the text is read.
            const test::QmlWarningCapture warnings;
            UserDefaults defaults(path);
            defaults.setValue(QStringLiteral("key"), true);
            defaults.flush();
            return warnings.text();
        });
        if (outcome.skipped) {
            // GTEST_SKIP would leave the whole test here and drop the remaining cases, so the skip
            // is only printed.
            std::cout << "[ SKIPPED  ] " << c.name << ": " << outcome.text << '\n';
            continue;
        }
        ASSERT_FALSE(outcome.failed) << outcome.text;
        EXPECT_NE(outcome.text.find(c.reason), std::string::npos) << outcome.text;
        // That message would describe a later step, opening a file in a folder that was never
        // made, and hide why the folder could not be made.
        EXPECT_EQ(outcome.text.find("No such file or directory"), std::string::npos) << outcome.text;
    }
}

TEST(UserDefaults, ChangesMadeWhileAWriteIsUnderWayGoOutTogetherInTheNextOne)
{
    TemporaryDirectory dir;
    // Declared before the store so that it is destroyed after it, since the store's writer points
    // into it.
    HeldFirstWrite held;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")), held.writer());
    defaults.setValue(QStringLiteral("count"), qint64(0));
    // Kept for now and asserted only after letItGo(), so that a failed test does not leave while
    // the writer is still being held.
    const bool started = held.waitForTheFirstWrite();

    // The first write is held on the writer's thread; these changes still return and read at once.
    for (int i = 1; i <= 100; ++i)
        defaults.setValue(QStringLiteral("count"), qint64(i));
    defaults.setValue(QStringLiteral("gone"), true);
    defaults.removeValue(QStringLiteral("gone"));
    defaults.setValue(QStringLiteral("name"), QStringLiteral("last"));
    // The answer comes from memory, since the writer's thread is still waiting in the first write.
    EXPECT_EQ(defaults.integerValue(QStringLiteral("count")), 100);
    EXPECT_TRUE(defaults.hasUnsavedChanges());
    held.letItGo();
    ASSERT_TRUE(started) << "the first write never began";
    defaults.flush();
    EXPECT_FALSE(defaults.hasUnsavedChanges());

    const std::vector<HeldFirstWrite::Write> writes = held.writes();
    // The 103 changes made during the first write share a single second write.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].values, (QVariantMap{{QStringLiteral("count"), QVariant(qint64(0))}}));
    // "gone" was set and removed between the two writes, so neither of them contains it.
    EXPECT_EQ(writes[1].values,
              (QVariantMap{{QStringLiteral("count"), QVariant(qint64(100))},
                           {QStringLiteral("name"), QVariant(QStringLiteral("last"))}}));
    // setValue must not do the writing on the caller's thread.
    for (const HeldFirstWrite::Write& write : writes)
        EXPECT_NE(write.thread, std::this_thread::get_id());
}

TEST(UserDefaults, ABurstOfChangesEndsWithTheFileHoldingTheLastValues)
{
    TemporaryDirectory dir;
    const QString path = dir.filePath(QStringLiteral("defaults.plist"));
    UserDefaults defaults(path);
    QVariantMap expected;
    // Five rounds over the same 40 keys make 200 changes, and only the last round's values, 400 to
    // 439, may remain.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 40; ++i) {
            const QString key = QStringLiteral("item.%1").arg(i);
            defaults.setValue(key, qint64(round * 100 + i));
            expected.insert(key, QVariant(qint64(round * 100 + i)));
        }
    }
    defaults.setValue(QStringLiteral("scratch.a"), true);
    defaults.setValue(QStringLiteral("scratch.b"), true);
    // These keys may or may not have been written already; in both cases the final file must not
    // hold them.
    defaults.removeValues(QStringLiteral("scratch."));
    defaults.removeValue(QStringLiteral("item.0"));
    expected.remove(QStringLiteral("item.0"));

    defaults.flush();
    EXPECT_FALSE(defaults.hasUnsavedChanges());
    // The whole map is compared, so a leftover key fails as surely as a missing one: 39 items
    // remain once item.0 is gone.
    EXPECT_EQ(valuesInTheFile(path), expected);
}

// Opening a store on a file that another store still has changes for must give the changed values,
// even when the path is spelled differently.
TEST(UserDefaults, AStoreOpenedRightAfterAChangeReadsIt)
{
    struct Case {
        const char* name;
        const char* reopenedAs; // the same file, spelled another way
        std::function<void(UserDefaults&)> change;
        QVariantMap expected;
    };
    const QVariantMap earlier{{QStringLiteral("kept"), QVariant(true)},
                              {QStringLiteral("split.a"), QVariant(qint64(1))},
                              {QStringLiteral("split.b"), QVariant(qint64(2))}};
    const Case cases[] = {
        {"a new key", "defaults.plist", [](UserDefaults& d) { d.setValue(QStringLiteral("new"), QStringLiteral("x")); },
         QVariantMap{{QStringLiteral("kept"), QVariant(true)},
                     {QStringLiteral("new"), QVariant(QStringLiteral("x"))},
                     {QStringLiteral("split.a"), QVariant(qint64(1))},
                     {QStringLiteral("split.b"), QVariant(qint64(2))}}},
        {"a changed key", "./defaults.plist", [](UserDefaults& d) { d.setValue(QStringLiteral("kept"), false); },
         QVariantMap{{QStringLiteral("kept"), QVariant(false)},
                     {QStringLiteral("split.a"), QVariant(qint64(1))},
                     {QStringLiteral("split.b"), QVariant(qint64(2))}}},
        {"a removed key", "sub/../defaults.plist", [](UserDefaults& d) { d.removeValue(QStringLiteral("kept")); },
         QVariantMap{{QStringLiteral("split.a"), QVariant(qint64(1))},
                     {QStringLiteral("split.b"), QVariant(qint64(2))}}},
        {"removed by prefix", "defaults.plist", [](UserDefaults& d) { d.removeValues(QStringLiteral("split.")); },
         QVariantMap{{QStringLiteral("kept"), QVariant(true)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory dir;
        // The path "sub/../defaults.plist" resolves on disk only if "sub" exists.
        dir.makeDirectory(QStringLiteral("sub"));
        const QString path = dir.filePath(QStringLiteral("defaults.plist"));
        UserDefaults defaults(path);
        for (auto it = earlier.cbegin(); it != earlier.cend(); ++it)
            defaults.setValue(it.key(), it.value());
        // Saves the starting values, so the one change below is all that can be pending when the
        // second store opens.
        defaults.flush();
        c.change(defaults);

        // There is no flush before this on purpose, and the first store is still alive, so its
        // destruction cannot have done the saving.
        const UserDefaults reopened(dir.filePath(QString::fromLatin1(c.reopenedAs)));
        QVariantMap read;
        for (const QString& key : reopened.keys())
            read.insert(key, reopened.value(key));
        EXPECT_EQ(read, c.expected);
    }
}

TEST(UserDefaults, AFailedWriteStaysUnsavedUntilALaterChangeWritesEverything)
{
    TemporaryDirectory dir;
    const QString path = dir.filePath(QStringLiteral("config/defaults.plist"));
    // Opened before the obstacle is put in place, so the store starts normally and only its write
    // fails.
    UserDefaults defaults(path);
    // A file where the settings folder should be: the write fails, for root as well.
    const QString inTheWay = dir.writeFile(QStringLiteral("config"), "not a folder");
    const test::QmlWarningCapture warnings;
    defaults.setValue(QStringLiteral("first"), true);
    defaults.flush();
    EXPECT_TRUE(defaults.hasUnsavedChanges());
    EXPECT_NE(warnings.text().find("a file is in the way"), std::string::npos) << warnings.text();
    // The file in the way is not the store's own, so the failed write must leave it untouched.
    EXPECT_EQ(test::fileContents(inTheWay), QByteArray("not a folder"));

    // Nothing is tried again until the next change, which writes every value.
    ASSERT_TRUE(QFile::remove(inTheWay));
    defaults.flush();
    EXPECT_TRUE(defaults.hasUnsavedChanges());
    EXPECT_FALSE(QFileInfo::exists(path));
    defaults.setValue(QStringLiteral("second"), qint64(2));
    defaults.flush();
    EXPECT_FALSE(defaults.hasUnsavedChanges());
    EXPECT_EQ(
        valuesInTheFile(path),
        (QVariantMap{{QStringLiteral("first"), QVariant(true)}, {QStringLiteral("second"), QVariant(qint64(2))}}));
}

// There is no flush here: leaving the inner scope is the only thing that guarantees the save.
TEST(UserDefaults, DestructionWritesWhatWasPending)
{
    TemporaryDirectory dir;
    const QString path = dir.filePath(QStringLiteral("defaults.plist"));
    QVariantMap expected;
    {
        UserDefaults defaults(path);
        for (int i = 0; i < 50; ++i) {
            defaults.setValue(QStringLiteral("key%1").arg(i), qint64(i));
            expected.insert(QStringLiteral("key%1").arg(i), QVariant(qint64(i)));
        }
        // The removal is pending along with the rest, so the file must end with 49 keys and
        // without this one.
        defaults.removeValue(QStringLiteral("key7"));
        expected.remove(QStringLiteral("key7"));
    }
    EXPECT_EQ(valuesInTheFile(path), expected);
}
