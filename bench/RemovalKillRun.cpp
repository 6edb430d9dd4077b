// Kills a process that runs the host's removal acts (to the Trash, deleted for good, and to the
// Trash then out of it as App Uninstaller deletes) over a generated tree: SIGKILL at random
// moments, then after k finished items (and a random part of the next one). After each kill one launch's sweep runs,
// and the tree and the Trash are compared with what they held before.
//
//   corvane-removal-kill-run <work folder> [kills of each kind, 30] [items, 36] [--without-sweep]
//
// --without-sweep checks what the kills leave before any sweep, to show what the sweep mends.
// Prints one line per kind and ends with "kills=<n> lost=<n> half_deleted=<n>
// orphan_records=<n> empty_records=<n> temporary_records=<n> unrecorded_items=<n>
// staging_folders=<n> trash_list_mismatches=<n> integrity_failures=<n>". Everything stays
// inside the work folder (its Trash is found through XDG_DATA_HOME). "trash-list" (trash-cli) is
// used when installed.

#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/recovery/SQLiteRemovalJournal.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/InterruptedRemovalSweep.h"
#include "cleanup/removal/RemovalTarget.h"
#include "platform/foundation/AppError.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "tools/applications/TrashedItemDeletion.h"

#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace corvane;

// The order matters: actOf casts a remainder straight to this type, so trash is 0, remove is 1 and
// trashThenRemove is 2.
enum class Act { trash, remove, trashThenRemove };

// The removing process and check both derive the act from the item number, so nothing about it has
// to pass between them. Odd items are folders, so six items in a row cover each act on a file and
// on a folder: 0 trashes a file, 1 removes a folder, 2 trashes then removes a file, 3 trashes a
// folder, 4 removes a file, 5 trashes then removes a folder.
Act actOf(int item)
{
    return static_cast<Act>(item % 3);
}

// The number at the end keeps names distinct. Item 12 is called "Item ü %12", whose own "%12"
// looks like an escape, so its path matches in check only if the record encoded the percent sign.
std::string itemName(int item)
{
    // Spaces, a percent sign and a non-ASCII letter in some names, as the record encodes them.
    return (item % 4 == 0 ? std::string("Item ü %") : std::string("item-")) + std::to_string(item);
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What every item holds, by path relative to the item ("" for a file item).
using Contents = std::map<std::string, std::string>;

// Returns an empty map for a missing path and also for a folder with no regular files in it, so
// emptiness alone does not prove that an item is gone. Links at the item's own path are not
// followed.
Contents contentsOf(const fs::path& item)
{
    Contents found;
    std::error_code error;
    if (fs::is_regular_file(fs::symlink_status(item, error))) {
        found[""] = slurp(item);
        return found;
    }
    if (!fs::is_directory(fs::symlink_status(item, error)))
        return found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(item, error)) {
        if (entry.is_regular_file())
            found[fs::relative(entry.path(), item).string()] = slurp(entry.path());
    }
    return found;
}

void writeFile(const fs::path& path, std::size_t size, std::mt19937& random)
{
    // Also creates the tree folder and an item's "inner" folder the first time a file goes into
    // them.
    fs::create_directories(path.parent_path());
    std::string text(size, '\0');
    for (char& character : text)
        character = static_cast<char>('a' + random() % 26);
    std::ofstream(path, std::ios::binary) << text;
}

// Even items are single files of 1 to 16384 bytes; odd items are folders with six files and three
// more in "inner". The result is indexed by item number. No file is empty, so an expected map
// never equals the empty one that contentsOf gives for a missing item.
std::vector<Contents> makeTree(const fs::path& tree, int items, std::mt19937& random)
{
    std::vector<Contents> before;
    for (int item = 0; item < items; ++item) {
        const fs::path path = tree / itemName(item);
        if (item % 2 == 0) {
            writeFile(path, 1 + random() % 16384, random);
        } else {
            for (int file = 0; file < 6; ++file)
                writeFile(path / ("part " + std::to_string(file)), 1 + random() % 4096, random);
            for (int file = 0; file < 3; ++file)
                writeFile(path / "inner" / ("deep " + std::to_string(file)), 1 + random() % 4096, random);
        }
        // Read back from the disk with the function check uses later, so both sides of the
        // comparison have the same keys.
        before.push_back(contentsOf(path));
    }
    return before;
}

// Uses lstat, so a link would be identified as itself and not as what it points to.
FileIdentity identityOf(const fs::path& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return FileIdentity{info.st_dev, info.st_ino};
}

// Writes straight to the descriptor: text waiting in a stdio buffer would be lost at SIGKILL, and
// the parent counts these lines to choose when to kill.
void say(const std::string& line)
{
    const std::string text = line + "\n";
    (void)::write(STDOUT_FILENO, text.data(), text.size());
}

// The removing process: every item in turn, told on standard output when it is done.
int runActs(const fs::path& root, int items)
{
    const auto store = SQLiteRecoveryVaultStore::open(QFile::decodeName((root / "app").c_str()));
    // Installed before the first act, over the same "app" store that runSweep opens after the
    // kill.
    installRemovalJournal(std::make_shared<SQLiteRemovalJournal>(store));
    const std::shared_ptr<Trash> trash = makeHomeTrash();
    const QString tree = QFile::decodeName((root / "tree").c_str());
    for (int item = 0; item < items; ++item) {
        const fs::path path = root / "tree" / itemName(item);
        RemovalTarget target;
        target.path = QFile::decodeName(path.c_str());
        target.folderPath = tree;
        target.components = {QFile::decodeName(itemName(item).c_str())};
        // Taken while the item is still in the tree; trashThenRemove passes the same identity
        // again when it deletes the item from the Trash.
        target.identity = identityOf(path);
        target.isFolder = item % 2 == 1;
        try {
            switch (actOf(item)) {
            case Act::trash:
                moveTargetToTrash(target, *trash);
                break;
            case Act::remove:
                removeTargetPermanently(target);
                break;
            case Act::trashThenRemove:
                if (!deleteTrashedItemPermanently(moveTargetToTrash(target, *trash), target.identity, 0))
                    say("failed " + std::to_string(item));
                break;
            }
        } catch (const AppError& error) {
            say("failed " + std::to_string(item) + " " + error.description().toStdString());
        }
        // Sent after a failure as well, so the count in oneKill keeps moving; main finds failures
        // by looking for "failed" in the whole output.
        say("done " + std::to_string(item));
    }
    return 0;
}

// The next launch: the store opened again and the sweep run.
int runSweep(const fs::path& root)
{
    const auto store = SQLiteRecoveryVaultStore::open(QFile::decodeName((root / "app").c_str()));
    const InterruptedRemovalSweep::Tally tally =
        InterruptedRemovalSweep::sweep(std::make_shared<SQLiteRemovalJournal>(store));
    // Runs after the sweep, so it covers the database as the sweep left it. SQLite answers "ok"
    // for a sound database; a missing answer is printed as "?" and is counted as a failure by
    // oneKill.
    const std::optional<QString> integrity = store->database().read(
        [](Database& database) { return database.fetchValue(QStringLiteral("PRAGMA integrity_check")).textValue(); });
    // oneKill picks these figures out by name through figureAfter, which gives 0 for a name it
    // cannot find, so a renamed key here would silently read as zero there.
    std::printf("integrity=%s records_removed=%d temporary_removed=%d deletions_finished=%d put_back=%d\n",
                integrity.value_or(QStringLiteral("?")).toUtf8().constData(), tally.recordsRemoved,
                tally.temporaryRecordsRemoved, tally.deletionsFinished, tally.putBack);
    return 0;
}

// Turns "%C3%BC" into the two UTF-8 bytes of ü and "%2512" into "%12": decoded text is not scanned
// again. A percent sign with fewer than two characters after it is copied as it stands.
std::string percentDecoded(const std::string& text)
{
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step then passes the percent sign.
            at += 2;
        } else {
            decoded += text[at];
        }
    }
    return decoded;
}

// The result of one check, or the sum of several. A new field needs a line in add as well, or it
// stays out of the totals.
struct Figures {
    int kills = 0;
    // Counts files, not items: a folder to be trashed can add up to nine.
    int lost = 0;
    // Counts items meant for deletion that are neither complete in one place nor gone.
    int halfDeleted = 0;
    // Records whose item is not in the Trash's "files" folder.
    int orphanRecords = 0;
    int emptyRecords = 0;
    // Entries in the "info" folder that are hidden or do not end in ".trashinfo".
    int temporaryRecords = 0;
    // Items in the Trash's "files" folder that no record names.
    int unrecordedItems = 0;
    int stagingFolders = 0;
    // Paths that only one side has, the records with an existing item or trash-list's output.
    int trashListMismatches = 0;
    int integrityFailures = 0;
    // What the sweeps did.
    int recordsSwept = 0;
    int temporariesSwept = 0;
    int deletionsFinished = 0;
    int putBack = 0;

    void add(const Figures& other)
    {
        kills += other.kills;
        lost += other.lost;
        halfDeleted += other.halfDeleted;
        orphanRecords += other.orphanRecords;
        emptyRecords += other.emptyRecords;
        temporaryRecords += other.temporaryRecords;
        unrecordedItems += other.unrecordedItems;
        stagingFolders += other.stagingFolders;
        trashListMismatches += other.trashListMismatches;
        integrityFailures += other.integrityFailures;
        recordsSwept += other.recordsSwept;
        temporariesSwept += other.temporariesSwept;
        deletionsFinished += other.deletionsFinished;
        putBack += other.putBack;
    }
    void print(const char* label) const
    {
        std::printf(
            "%s kills=%d lost=%d half_deleted=%d orphan_records=%d empty_records=%d temporary_records=%d "
            "unrecorded_items=%d staging_folders=%d trash_list_mismatches=%d integrity_failures=%d\n",
            label, kills, lost, halfDeleted, orphanRecords, emptyRecords, temporaryRecords, unrecordedItems,
            stagingFolders, trashListMismatches, integrityFailures);
        std::printf("%s swept: records_removed=%d temporary_records_removed=%d deletions_finished=%d put_back=%d\n",
                    label, recordsSwept, temporariesSwept, deletionsFinished, putBack);
    }
};

bool hasTrashList()
{
    return std::system("command -v trash-list >/dev/null 2>&1") == 0;
}

// The original paths trash-list shows for the Trash under `data`.
std::set<std::string> trashListPaths(const fs::path& data, const fs::path& root)
{
    const std::string command = "XDG_DATA_HOME='" + data.string() + "' trash-list 2>/dev/null";
    std::set<std::string> paths;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return paths;
    char line[8192];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // "YYYY-MM-DD HH:MM:SS /path"; only this run's Trash counts, not a volume's elsewhere.
        if (text.size() > 20 && text.compare(20, root.string().size(), root.string()) == 0)
            paths.insert(text.substr(20));
    }
    ::pclose(pipe);
    return paths;
}

// Judges a run purely from what is on the disk, so the removing process and any sweep must have
// ended first. It matches records with trashed items, then looks for each item's contents in the
// tree and in the Trash.
Figures check(const fs::path& root, const std::vector<Contents>& before, bool useTrashList)
{
    Figures figures;
    const fs::path trash = root / "data" / "Trash";
    std::error_code error;

    // Each record and what it names.
    std::map<std::string, std::string> recordedPlaces; // original path -> name in the Trash
    std::set<std::string> recordedNames;
    // With the error code passed, a missing folder gives no entries instead of an exception; a
    // kill can come before the Trash exists.
    for (const fs::directory_entry& entry : fs::directory_iterator(trash / "info", error)) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = ".trashinfo";
        if (name.front() == '.' || name.size() <= suffix.size()
            || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            ++figures.temporaryRecords;
            continue;
        }
        const std::string item = name.substr(0, name.size() - suffix.size());
        const std::string text = slurp(entry.path());
        // An empty record still has its name noted, so its item is not counted as unrecorded too.
        // It gives no original path, though, so the item's contents are not found through it
        // below.
        if (text.empty())
            ++figures.emptyRecords;
        if (!fs::exists(fs::symlink_status(trash / "files" / item, error)))
            ++figures.orphanRecords;
        recordedNames.insert(item);
        // The leading newline makes the key match only at the start of a line, and the 6 below
        // covers it and "Path=". In "[Trash Info]\nPath=/w/a\n" the match is at 12, the value
        // starts at 18 and ends before 22, so 22 - 12 - 6 = 4 characters are taken. Without a
        // closing newline, substr stops at the end of the text.
        const std::size_t path = text.find("\nPath=");
        if (path != std::string::npos) {
            const std::size_t end = text.find('\n', path + 1);
            recordedPlaces[percentDecoded(text.substr(path + 6, end - path - 6))] = item;
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(trash / "files", error)) {
        if (!recordedNames.count(entry.path().filename().string()))
            ++figures.unrecordedItems;
    }

    for (std::size_t item = 0; item < before.size(); ++item) {
        const fs::path place = root / "tree" / itemName(int(item));
        const Contents inPlace = contentsOf(place);
        Contents inTrash;
        if (const auto found = recordedPlaces.find(place.string()); found != recordedPlaces.end())
            inTrash = contentsOf(trash / "files" / found->second);
        const Contents& expected = before[item];
        // One place must hold everything. A folder split between the tree and the Trash is not
        // whole, even if no file is missing.
        const bool whole = inPlace == expected || inTrash == expected;
        // The existence test catches a folder left behind without files: its contents are empty,
        // but it is not gone and counts as half deleted.
        const bool gone = inPlace.empty() && inTrash.empty() && !fs::exists(fs::symlink_status(place, error));
        if (actOf(int(item)) == Act::trash) {
            if (!whole) {
                // Looks at each file by itself, so a split folder loses nothing as long as each
                // file is intact in one of the two places.
                for (const auto& [file, text] : expected) {
                    const auto here = inPlace.find(file);
                    const auto there = inTrash.find(file);
                    if ((here == inPlace.end() || here->second != text)
                        && (there == inTrash.end() || there->second != text))
                        ++figures.lost;
                }
            }
        } else if (!whole && !gone) {
            // For example, a folder with five of its nine files left adds one here. An untouched
            // item, or one that is whole in the Trash, adds nothing.
            ++figures.halfDeleted;
        }
    }

    // Searches the whole run folder, so a leftover counts whether it lies in the tree, in the
    // Trash or deeper down.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, error)) {
        if (entry.path().filename().string().rfind(".corvane-removing-", 0) == 0)
            ++figures.stagingFolders;
    }

    if (useTrashList) {
        // Records without an item are left out, so if trash-list shows one, it counts as a
        // mismatch.
        std::set<std::string> held;
        for (const auto& [original, name] : recordedPlaces) {
            if (fs::exists(fs::symlink_status(trash / "files" / name, error)))
                held.insert(original);
        }
        const std::set<std::string> listed = trashListPaths(root / "data", root);
        // The two loops count differences in both directions: with a and b held and b and c
        // listed, the result is 2.
        for (const std::string& path : held)
            figures.trashListMismatches += listed.count(path) ? 0 : 1;
        for (const std::string& path : listed)
            figures.trashListMismatches += held.count(path) ? 0 : 1;
    }
    return figures;
}

// A started process and the reading end of its standard output; waitFor reaps the one and closes
// the other.
struct Child {
    pid_t pid = -1;
    int output = -1;
};

// Runs this program again with other arguments. XDG_DATA_HOME is set only in the child, so the
// parent's environment stays as it was. The parent closes its copy of the writing end, since
// readLine and readAll would otherwise never see the end of the output.
Child start(const std::string& self, const std::vector<std::string>& arguments, const fs::path& data)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = ::fork();
    // If execv fails, _exit ends the child with 127 without flushing the stdio buffers it
    // inherited, which would print the parent's pending text twice.
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(self.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(self.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

// Reads a byte at a time so that nothing beyond the newline is taken from the pipe. "<end>" means
// the output is closed; an empty line comes back as an empty string, and an unfinished last line
// is returned as it is.
std::string readLine(int descriptor)
{
    std::string line;
    char character = 0;
    while (::read(descriptor, &character, 1) == 1) {
        if (character == '\n')
            return line;
        line += character;
    }
    return line.empty() ? std::string("<end>") : line;
}

// Blocks until the child closes its output, in practice until it ends.
std::string readAll(int descriptor)
{
    std::string text;
    char buffer[4096];
    ssize_t read = 0;
    while ((read = ::read(descriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(read));
    return text;
}

// Closes the output too, so whatever is wanted from it must be read before this call.
int waitFor(const Child& child)
{
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.output);
    return status;
}

enum class KillAt { randomMoment, afterItems };

// Takes the first match and stops at the first character that is not a digit: "put_back=2\n" gives
// 2 for "put_back".
int figureAfter(const std::string& report, const std::string& key)
{
    const std::size_t at = report.find(key + "=");
    return at == std::string::npos ? 0 : std::atoi(report.c_str() + at + key.size() + 1);
}

// One full round on a fresh tree: start the acts, kill them, sweep if asked, then check. The
// random choices take a remainder by the item count, so that must be at least 1.
Figures oneKill(const std::string& self, const fs::path& root, int items, KillAt when,
                std::chrono::microseconds fullRun, std::mt19937& random, bool useTrashList, bool sweeps)
{
    fs::remove_all(root);
    fs::create_directories(root / "data");
    const std::vector<Contents> before = makeTree(root / "tree", items, random);
    const Child acts = start(self, {"act", root.string(), std::to_string(items)}, root / "data");
    if (when == KillAt::randomMoment) {
        // The lower bound of 1 keeps the remainder defined. The delay is always shorter than the
        // uninterrupted run, whose time includes starting the process.
        const auto delay = std::chrono::microseconds(random() % std::max<long long>(1, fullRun.count()));
        std::this_thread::sleep_for(delay);
    } else {
        // From 0 to one less than the item count, so an item is always left to be interrupted;
        // with 0 the loop is skipped and the delay starts at once.
        const int finished = int(random() % items);
        for (int done = 0; done < finished;) {
            const std::string line = readLine(acts.output);
            if (line == "<end>")
                break;
            if (line.rfind("done ", 0) == 0)
                ++done;
        }
        // Somewhere inside the next item: right after the line it would mostly still be
        // writing that item's record.
        const long long perItem = std::max<long long>(1, fullRun.count() / items);
        // If the full run took 720 ms for 36 items, each has 20 ms on average, and the kill comes
        // 0 to 19999 microseconds after the last line counted.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % perItem));
    }
    ::kill(acts.pid, SIGKILL);
    // Waiting makes sure the killed process is gone before the sweep and the check touch the same
    // files. A child that had already finished stays unreaped until here, so its process number
    // could not have passed to another process.
    waitFor(acts);

    // Stands in for the sweep's report under --without-sweep: no integrity failure, and zero for
    // each sweep figure.
    std::string report = "integrity=ok";
    if (sweeps) {
        const Child sweep = start(self, {"sweep", root.string()}, root / "data");
        // Read before waiting, because the reading end is closed in waitFor. A sweep that dies
        // without printing leaves no "integrity=ok" and so counts as an integrity failure.
        report = readAll(sweep.output);
        waitFor(sweep);
    }
    Figures figures = check(root, before, useTrashList);
    figures.kills = 1;
    if (report.find("integrity=ok") == std::string::npos)
        ++figures.integrityFailures;
    figures.recordsSwept = figureAfter(report, "records_removed");
    figures.temporariesSwept = figureAfter(report, "temporary_removed");
    figures.deletionsFinished = figureAfter(report, "deletions_finished");
    figures.putBack = figureAfter(report, "put_back");
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    // The two child modes come first; start passes their name as the first argument.
    if (argc >= 4 && std::string(argv[1]) == "act")
        return runActs(argv[2], std::atoi(argv[3]));
    if (argc >= 3 && std::string(argv[1]) == "sweep")
        return runSweep(argv[2]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <work folder> [kills of each kind] [items]\n", argv[0]);
        return 2;
    }
    // Must be absolute: the original paths in the records and in trash-list's output are compared
    // as text with paths built from it.
    const fs::path work = fs::absolute(argv[1]);
    const int kills = argc > 2 ? std::atoi(argv[2]) : 30;
    const int items = argc > 3 ? std::atoi(argv[3]) : 36;
    // Recognised only as the fourth argument, so both counts have to be given before it.
    const bool sweeps = !(argc > 4 && std::string(argv[4]) == "--without-sweep");
    // The real path of the running program, so execv does not depend on how it was called or on
    // the current folder.
    const std::string self = fs::canonical("/proc/self/exe").string();
    // Each round empties this folder, so only "run" is deleted and anything else in the work
    // folder stays.
    const fs::path root = work / "run";
    const bool useTrashList = hasTrashList();
    // The fixed seed repeats the sequence of draws, but where a kill lands still depends on
    // timing.
    std::mt19937 random(20261228);

    // One run through without a kill: the time a random moment is drawn from, and a check
    // that an uninterrupted run leaves everything as it should.
    fs::remove_all(root);
    fs::create_directories(root / "data");
    const std::vector<Contents> before = makeTree(root / "tree", items, random);
    const auto started = std::chrono::steady_clock::now();
    const Child whole = start(self, {"act", root.string(), std::to_string(items)}, root / "data");
    // Returns when the child closes its output, so the time measured spans the whole run.
    const std::string output = readAll(whole.output);
    waitFor(whole);
    const auto fullRun =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    // No sweep has run at this point, so these figures show what the acts leave by themselves.
    Figures calm = check(root, before, useTrashList);
    calm.kills = 0;
    std::printf("uninterrupted run: %.3f s, %s\n", double(fullRun.count()) / 1e6,
                output.find("failed") == std::string::npos ? "every item done" : "some items failed");
    calm.print("uninterrupted");

    Figures total;
    for (const KillAt when : {KillAt::randomMoment, KillAt::afterItems}) {
        Figures kind;
        for (int kill = 0; kill < kills; ++kill)
            kind.add(oneKill(self, root, items, when, fullRun, random, useTrashList, sweeps));
        kind.print(when == KillAt::randomMoment ? "random moments:" : "after k items:");
        total.add(kind);
    }
    if (!useTrashList)
        std::printf("trash-list is not installed: its listing was not compared\n");
    total.print("total");
    fs::remove_all(root);
    // The exit status does not depend on the figures; a caller has to read the printed lines.
    return 0;
}
