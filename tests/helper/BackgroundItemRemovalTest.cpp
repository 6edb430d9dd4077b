/*
 * Runs the removal of background items, launchd property lists and systemd units, against a
 * scratch root in which fake launchctl and systemctl scripts record how they were called. A
 * request's tokens are parsed, matched to files found by a scan, approved where they concern other
 * users, and then each job is stopped, its file archived and deleted. The fixture supplies the
 * folders, the runner and a host whose hooks let a test act between those steps: after the scan,
 * at the deletion and before a job is loaded again. Hooks and fake tools must be in place before
 * the removal is called. Tests then judge the outcome by the error thrown, the recorded arguments
 * and the files left on disk.
 */
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"

#include "helper/HelperCommandError.h"
#include "helper/HelperCommandRunner.h"
#include "helper/LegacyBackgroundItemRemovalError.h"
#include "helper/MaintenanceHelperService.h"
#include "helper/SharedItemAuthorization.h"
#include "helper/SystemActGate.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PropertyList.h"
#include "support/Gate.h"
#include "support/HelperTestRoot.h"
#include "support/LogCapture.h"
#include "support/PoisonedPropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using Service = PrivilegedLegacyBackgroundItemRemovalService;
using Removal = LegacyBackgroundItemRemovalError;

// The case of the removal error the call threw; none when it threw another or nothing.
template <typename Call>
std::optional<Removal::Case> removalCaseOf(Call&& call)
{
    try {
        call();
    } catch (const Removal& error) {
        return error.errorCase();
    } catch (...) {
    }
    // Reached after a normal return and after a foreign exception alike, so comparing with a
    // concrete case fails for both. Where the two must be told apart, failureOf gives the text.
    return std::nullopt;
}

// The description of whatever the call threw; empty when it threw nothing.
template <typename Call>
QString failureOf(Call&& call)
{
    try {
        call();
    } catch (...) {
        // The helper describes the exception being handled at that moment, so it has to be called
        // inside the handler.
        return describeCurrentException();
    }
    return {};
}

// A missing or unreadable file gives the same empty bytes as an empty one. Comparing with bytes
// that are not empty therefore also proves that the file is there.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Asks about the path itself, not what a link there points to, and keeps the permission bits with
// setuid, setgid and sticky: a private folder's 040700 becomes 0700. A path that cannot be
// examined gives 0, which matches none of the modes expected here.
mode_t modeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The path quoted for a fake tool's shell.
QByteArray quoted(const QString& path)
{
    // Single quotes keep spaces and parentheses, as in "LaunchAgents (deleted)", from being read
    // by the shell. The path itself must hold no single quote, which would end the quoting early.
    return "'" + QFile::encodeName(path) + "'";
}

// Holds every approval until the test answers it, and tells the test when one is asked for.
class HeldAuthority final : public SharedItemAuthorizing {
public:
    // Runs on the thread that handles the request and blocks there until the test opens
    // `answered`; the time limit it is given is ignored. The flag is set before `asked` opens, so
    // a test woken by this call finds it already true.
    bool authorizes(QStringView, const MaintenanceClientProcess&, std::chrono::milliseconds) const override
    {
        wasAsked = true;
        asked.open();
        answered.wait();
        return true;
    }

    // Tells a real request for approval from `asked` being opened by the waiting thread itself
    // once its removal has returned. The fields are mutable because the overridden method is
    // const.
    mutable std::atomic<bool> wasAsked{false};
    mutable test::Gate asked;
    mutable test::Gate answered;
};

// Fixture built anew for each test, so folders, fake tools and hooks do not carry over from one
// test to the next. Within a test they do: loops over rows have to clear the call record and
// leftover files themselves.
class BackgroundItemRemovalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home_ = root_.clientHome();
        ASSERT_FALSE(home_.isEmpty()) << "the test's user has no password entry";
        // Files a test writes belong to the user running it. Naming that user as the system's
        // owner lets items in the computer-wide folders qualify without the tests running as root.
        host_.systemOwner = ::geteuid();
        host_.authority = &allowed_;
    }

    // Each call builds a new service from host_ as it stands then, so hooks and the authority have
    // to be set before it. Another user id can be passed to act as a client other than the one
    // running the test.
    Service service(std::uint32_t user = ::geteuid())
    {
        return Service(MaintenanceClientProcess{user, ::getpid(), 1}, archiveBase(), runner_, locations_, host_);
    }

    // The user's folders lie under home_, which is empty until SetUp has run; the computer-wide
    // ones lie under the scratch root.
    QString userAgents() const { return home_ + "/Library/LaunchAgents"; }
    QString userUnits() const { return home_ + "/.config/systemd/user"; }
    QString sharedAgents() const { return root_.filePath("Library/LaunchAgents"); }
    QString sharedUnits() const { return root_.filePath("etc/systemd/user"); }
    QString daemons() const { return root_.filePath("Library/LaunchDaemons"); }
    QString systemUnits() const { return root_.filePath("etc/systemd/system"); }
    // Asked of the service rather than spelled out, so that the tests look where the service
    // archives by default.
    QString archiveBase() const { return Service::defaultArchiveBaseDirectory(locations_); }
    // Dereferences the password entry without a check; SetUp has already ended the test if the
    // user has none.
    QString userName() const { return QFile::decodeName(::getpwuid(::geteuid())->pw_name); }

    QStringList archiveRuns() const
    {
        // Hidden entries and plain files count too, so an empty list means that nothing at all was
        // left behind. A base folder that does not exist gives an empty list as well, which is why
        // some tests check the base separately.
        return QDir(archiveBase()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QStringList archivedFiles(const QString& run) const
    {
        return QDir(archiveBase() + "/" + run).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // launchctl answering "print" with `printStatus` and "bootout" with `bootoutStatus`, every
    // call recorded in "argv" under the root.
    void fakeLaunchctl(int printStatus, int bootoutStatus = 0) const
    {
        // Each argument goes on a line of its own, so the record is one flat list with no marks
        // between calls. A `printStatus` of 0 makes the job count as loaded, and a bootout
        // follows; 1 makes it count as not loaded, and none does. What bootout writes to standard
        // error turns up in the failure's text.
        root_.tool("/bin/launchctl", "printf '%s\\n' \"$@\" >> @ROOT@/argv\n"
                                     "case \"$1\" in\n"
                                     "  print) exit "
                       + QByteArray::number(printStatus)
                       + " ;;\n"
                         "  bootout) echo denied >&2; exit "
                       + QByteArray::number(bootoutStatus) + " ;;\nesac\nexit 0");
    }
    // launchctl for a job that is loaded: "bootout" runs `atBootout`; "bootstrap" runs `atBootstrap`,
    // keeps the bytes it was handed in "loaded" under the root and exits `bootstrapStatus`.
    void loadingLaunchctl(const QByteArray& atBootout, const QByteArray& atBootstrap = {},
                          int bootstrapStatus = 0) const
    {
        // "print" matches no branch and exits 0, so the job counts as loaded. For "bootstrap
        // DOMAIN PATH" the path is `$3`, and it is read only after `atBootstrap` has run, so a
        // folder exchanged there is exchanged before the bytes are taken.
        root_.tool("/bin/launchctl", "printf '%s\\n' \"$@\" >> @ROOT@/argv\n"
                                     "case \"$1\" in\n"
                                     "  bootout) "
                       + atBootout
                       + "\n    ;;\n"
                         "  bootstrap) "
                       + atBootstrap + "\n    cat \"$3\" > @ROOT@/loaded; exit " + QByteArray::number(bootstrapStatus)
                       + " ;;\nesac\nexit 0");
    }
    // Gives an empty list while no fake tool has been called, which is how tests show that nothing
    // was stopped.
    QStringList calls() const { return root_.lines("argv"); }
    QString userDomain() const { return "gui/" + QString::number(::geteuid()); }

    // Has to stay the first member: the runner's folder and the locations are computed from it,
    // and members are initialized in the order they are declared.
    test::HelperTestRoot root_;
    HelperCommandRunner runner_{root_.runtimeFolder()};
    SystemLocations locations_ = SystemLocations::underRoot(root_.path());
    FixedSharedItemAuthorization allowed_{true};
    // Points to its authority without owning it. A test that puts in one of its own must keep that
    // object alive for as long as services use it.
    BackgroundItemRemovalHost host_;
    QString home_;
};

TEST_F(BackgroundItemRemovalTest, TokensParseByTheirGrammar)
{
    using Kind = BackgroundItemKind;
    // A row without a request is a token that must be refused. The rows show that one or two bars
    // may come before the kind but only one after it, that the kind's letter case counts while the
    // reserved prefixes match in either case, that 255 letters pass and 256 do not, and that
    // spaces are refused rather than trimmed.
    const struct {
        QString token;
        std::optional<Service::RemovalRequest> request;
    } cases[] = {
        {"userAgent|com.example.agent", Service::RemovalRequest{Kind::userAgent, "com.example.agent"}},
        {"|userAgent|com.example.agent", Service::RemovalRequest{Kind::userAgent, "com.example.agent"}},
        {"||systemDaemon|d-1_x", Service::RemovalRequest{Kind::systemDaemon, "d-1_x"}},
        {"sharedAgent|com.example.café", Service::RemovalRequest{Kind::sharedAgent, "com.example.café"}},
        {"userAgent|" + QString(100, QChar(0xE9)), Service::RemovalRequest{Kind::userAgent, QString(100, QChar(0xE9))}},
        {"userAgent|" + QString(255, 'a'), Service::RemovalRequest{Kind::userAgent, QString(255, 'a')}},
        {"userAgent|" + QString(256, 'a'), std::nullopt},
        {"userAgent|", std::nullopt},
        {"userAgent", std::nullopt},
        {"", std::nullopt},
        {"||", std::nullopt},
        {"userAgent||com.example.agent", std::nullopt},
        {"UserAgent|com.example.agent", std::nullopt},
        {"userAgent|com.example.a|b", std::nullopt},
        {"userAgent|COM.APPLE.agent", std::nullopt},
        {"systemDaemon|com.apple.x", std::nullopt},
        {"systemDaemon|app.corvane.corvane.maintenance-helper", std::nullopt},
        {"userAgent|App.Corvane.anything", std::nullopt},
        {"userAgent|com.example agent", std::nullopt},
        {"userAgent| com.example.agent ", std::nullopt},
        {"userAgent|com/example", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.token.toStdString());
        if (row.request) {
            EXPECT_EQ(Service::parseRequest(row.token), *row.request);
        } else {
            // Expects the removal error of exactly this case; another exception, or a token that
            // parses after all, fails the row.
            EXPECT_EQ(removalCaseOf([&] { Service::parseRequest(row.token); }), Removal::Case::invalidRequest);
        }
    }
}

TEST_F(BackgroundItemRemovalTest, RequestListsCountDistinctTokensAgainstTheirLimit)
{
    // distinct(3) gives the labels com.example.a0, a1 and a2, so the count asked for is also the
    // number of different tokens.
    const auto distinct = [](int count) {
        QStringList tokens;
        for (int index = 0; index < count; ++index)
            tokens.append(QStringLiteral("userAgent|com.example.a%1").arg(index));
        return tokens;
    };
    EXPECT_EQ(removalCaseOf([] { Service::parseRequests({}); }), Removal::Case::invalidRequest);
    EXPECT_EQ(removalCaseOf([&] { Service::parseRequests(distinct(129)); }), Removal::Case::invalidRequest);
    EXPECT_EQ(Service::parseRequests(distinct(128)).size(), 128);
    // There are 129 tokens here, but a5 is already among the first 128. That the list passes shows
    // duplicates are dropped before the limit is applied; counting first would refuse it as the
    // 129 different ones above are refused.
    EXPECT_EQ(Service::parseRequests(distinct(128) << "userAgent|com.example.a5").size(), 128);
    // Canonically equivalent texts are one token; the first spelling stays.
    const QList<Service::RemovalRequest> cafe =
        Service::parseRequests({"userAgent|caf\u00e9", QString::fromUtf8("userAgent|cafe\xcc\x81")});
    ASSERT_EQ(cafe.size(), 1);
    // QString compares code units without normalizing, so this tells the one-character é of the
    // first token from the e with a combining accent of the second.
    EXPECT_EQ(cafe.front().label, "caf\u00e9");
    // One bad token fails all of them.
    EXPECT_EQ(removalCaseOf([] {
                  Service::parseRequests({"userAgent|com.example.a", "userAgent|com.apple.b"});
              }),
              Removal::Case::invalidRequest);
}

TEST_F(BackgroundItemRemovalTest, TheScanOffersOnlyQualifyingFilesUnderTheirKindsKey)
{
    const QString a = test::HelperTestRoot::writeLaunchItem(userAgents(), "a.plist", "com.example.a");
    // The extension is matched without regard to letter case, so this one is offered, while the
    // dot file after it is not.
    test::HelperTestRoot::writeLaunchItem(userAgents(), "Upper.PLIST", "com.example.upper");
    test::HelperTestRoot::writeLaunchItem(userAgents(), ".hidden.plist", "com.example.hidden");
    test::HelperTestRoot::writeLaunchItem(userAgents(), "apple.plist", "COM.APPLE.example");
    // The label must be a text, so a number does not qualify. The spaced label below is not
    // trimmed into a valid one, and a list at the top level has no label to read.
    test::HelperTestRoot::writeLaunchItem(userAgents(), "number.plist", 5);
    test::HelperTestRoot::writeLaunchItem(userAgents(), "spaced.plist", " com.example.spaced ");
    test::HelperTestRoot::writeItemFile(userAgents(), "array.plist",
                                        binaryPropertyList(QVariantList{QStringLiteral("com.example.array")}));
    // Texts holding NUL, which the property-list library aborts on: unreadable, so not offered.
    test::HelperTestRoot::writeItemFile(userAgents(), "nul-key.plist",
                                        test::binaryPlistEntry(test::textWithNul(), "com.example.key"));
    test::HelperTestRoot::writeItemFile(userAgents(), "nul-label.plist",
                                        test::binaryPlistEntry("Label", test::textWithNul()));
    // The link leads to a file that qualifies. Were links followed, com.example.a would be found
    // twice in one folder and move from the candidates to the ambiguous keys.
    ASSERT_TRUE(QFile::link(a, userAgents() + "/link.plist"));
    // Two MiB of padding take the file past the 1 MiB an item may have, though its label alone
    // would qualify.
    QVariantMap large{{"Label", "com.example.large"}, {"Padding", QByteArray(2 * 1024 * 1024, 'x')}};
    test::HelperTestRoot::writeItemFile(userAgents(), "large.plist", binaryPropertyList(large));
    test::HelperTestRoot::writeItemFile(userUnits(), "sync.service", "[Service]\nExecStart=/usr/bin/sync\n");
    // A name ending in "@" before its suffix is a template, from which units are made by instance
    // name; it is not offered as an item itself.
    test::HelperTestRoot::writeItemFile(userUnits(), "template@.service", "[Service]\n");
    test::HelperTestRoot::writeItemFile(userUnits(), "notes.txt", "");
    // Three files rather than two: the second makes the key ambiguous and takes it out of the
    // candidates, and the third must not bring it back.
    for (const char* name : {"d1.plist", "d2.plist", "d3.plist"})
        test::HelperTestRoot::writeLaunchItem(daemons(), name, "com.example.twice");
    // Has the daemons' label but another kind. The kind is part of the key, so this is no
    // duplicate and stays a candidate.
    test::HelperTestRoot::writeLaunchItem(sharedAgents(), "s.plist", "com.example.twice");
    // Giving a file to another account takes root, so this part is left out when the tests run as
    // an ordinary user; the lists expected below are the same either way.
    if (::geteuid() == 0) {
        // Another account's file is nobody's item here, in the user's folder or a computer-wide one.
        for (const QString& folder : {userAgents(), sharedAgents()}) {
            const QString other = test::HelperTestRoot::writeLaunchItem(folder, "other.plist", "com.example.other");
            ASSERT_EQ(::chown(QFile::encodeName(other).constData(), 1234, 1234), 0);
        }
    }

    const Service::CandidateScan scan = service().scanCandidates();
    QStringList keys = scan.candidates.keys();
    // Sorted so that the comparison does not depend on the order in which the container hands out
    // its keys.
    keys.sort();
    EXPECT_EQ(keys,
              (QStringList{"sharedAgent|com.example.twice", "userAgent|com.example.a", "userAgent|com.example.upper",
                           "userAgent|sync.service"}));
    EXPECT_EQ(scan.ambiguousKeys, QSet<QString>{"systemDaemon|com.example.twice"});
    // The const reference keeps the returned candidate alive until the test ends. A key that is
    // not there would give a default candidate, which the check of its path would catch.
    const Service::Candidate& found = scan.candidates.value("userAgent|com.example.a");
    EXPECT_EQ(found.path, a);
    EXPECT_EQ(found.data, fileBytes(a));
    EXPECT_EQ(found.expectedOwner, ::geteuid());
    EXPECT_EQ(found.launchDomain, userDomain());
    EXPECT_EQ(scan.candidates.value("userAgent|sync.service").format, BackgroundItemFormat::systemdUnit);
}

TEST_F(BackgroundItemRemovalTest, ARequestThatFailsBeforeMatchingTouchesNothing)
{
    // Jobs count as loaded, so a removal that went on too far would leave "print" and "bootout" in
    // the record.
    fakeLaunchctl(0);
    const QString a = test::HelperTestRoot::writeLaunchItem(userAgents(), "a.plist", "com.example.a");
    test::HelperTestRoot::writeLaunchItem(daemons(), "d1.plist", "com.example.twice");
    test::HelperTestRoot::writeLaunchItem(daemons(), "d2.plist", "com.example.twice");
    const QVariantMap large{{"Label", "com.example.large"}, {"Padding", QByteArray(2 * 1024 * 1024, 'x')}};
    test::HelperTestRoot::writeItemFile(userAgents(), "large.plist", binaryPropertyList(large));
    // Several rows put the valid com.example.a before the token that fails. An implementation that
    // worked through the tokens one by one would have removed it by then, so these rows show that
    // the whole request is matched first.
    const struct {
        const char* name;
        std::uint32_t user;
        QStringList tokens;
        QString failure;
    } cases[] = {
        {"a bad token",
         ::geteuid(),
         {"userAgent|com.example.a", "UserAgent|com.example.a"},
         "The background-item request was invalid."},
        {"a user without a password entry",
         987'654'321,
         {"userAgent|com.example.a"},
         "The signed-in user\u2019s home directory could not be resolved safely."},
        {"a label no file carries",
         ::geteuid(),
         {"userAgent|com.example.a", "userAgent|com.example.missing"},
         "The background item com.example.missing is no longer present in an allowed launchd folder."},
        {"a file over 1 MiB",
         ::geteuid(),
         {"userAgent|com.example.large"},
         "The background item com.example.large is no longer present in an allowed launchd folder."},
        {"another letter case",
         ::geteuid(),
         {"userAgent|com.example.A"},
         "The background item com.example.A is no longer present in an allowed launchd folder."},
        {"the label in another kind's folder",
         ::geteuid(),
         {"sharedAgent|com.example.a"},
         "The background item com.example.a is no longer present in an allowed launchd folder."},
        {"an ambiguous label",
         ::geteuid(),
         {"userAgent|com.example.a", "systemDaemon|com.example.twice"},
         "More than one background item uses the label com.example.twice in the same launchd location."},
    };
    // The rows share one set of files, which works because each of them must leave everything as
    // it was.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(failureOf([&] { service(row.user).remove(row.tokens); }), row.failure);
        EXPECT_FALSE(QFileInfo::exists(archiveBase()));
        EXPECT_EQ(calls(), QStringList());
        EXPECT_TRUE(QFileInfo::exists(a));
    }

    // Without an administrator's approval nothing of the request is touched, the user's own items neither.
    const QString shared = test::HelperTestRoot::writeLaunchItem(sharedAgents(), "s.plist", "com.example.s");
    // Lives in this test while host_ keeps only its address, so it must stay in scope until the
    // last service built from host_ is done.
    const FixedSharedItemAuthorization refused(false);
    host_.authority = &refused;
    EXPECT_EQ(failureOf([&] {
                  service().remove({"userAgent|com.example.a", "sharedAgent|com.example.s"});
              }),
              "An administrator must approve removing items that start for every user.");
    EXPECT_FALSE(QFileInfo::exists(archiveBase()));
    EXPECT_EQ(calls(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(shared));
}

TEST_F(BackgroundItemRemovalTest, ItemsOfEachKindAreArchivedAndDeletedInOneRunFolder)
{
    fakeLaunchctl(1); // nothing loaded: nothing booted out
    const QString a = test::HelperTestRoot::writeLaunchItem(userAgents(), "a.plist", "com.example.a");
    const QString b = test::HelperTestRoot::writeLaunchItem(sharedAgents(), "b.plist", "com.example.b");
    const QString c = test::HelperTestRoot::writeLaunchItem(daemons(), "c.plist", "com.example.c");
    const QByteArray bytes[] = {fileBytes(a), fileBytes(b), fileBytes(c)};
    // One second of slack, because the time is stored as fractional seconds and cut to whole
    // milliseconds when read back, which can put it a little before the moment of removal.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);

    // The last token repeats the first. The reply is expected to name three, in the order of the
    // request, which is what mid(0, 3) gives.
    const QStringList tokens{"userAgent|com.example.a", "sharedAgent|com.example.b", "systemDaemon|com.example.c",
                             "userAgent|com.example.a"};
    EXPECT_EQ(service().remove(tokens), tokens.mid(0, 3));
    // The shared agent is looked for in the requesting user's own domain, as the user's agent is;
    // only the daemon is looked for in "system".
    EXPECT_EQ(calls(),
              (QStringList{"print", userDomain() + "/com.example.a", "print", userDomain() + "/com.example.b", "print",
                           "system/com.example.c"}));
    for (const QString& removed : {a, b, c})
        EXPECT_FALSE(QFileInfo::exists(removed)) << removed.toStdString();

    EXPECT_EQ(modeOf(archiveBase()), 0700u);
    const QStringList runs = archiveRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(runs.front())
                    .hasMatch());
    const QString run = archiveBase() + "/" + runs.front();
    EXPECT_EQ(modeOf(run), 0700u);
    const QStringList files = archivedFiles(runs.front());
    // Three items with two files each: the copy of the property list and a JSON record with the
    // same stem.
    ASSERT_EQ(files.size(), 6);
    QStringList seenTokens;
    for (const QString& name : files.filter(".json")) {
        const QString stem = name.chopped(5);
        EXPECT_TRUE(QRegularExpression("^[0-9a-f-]{36}$").match(stem).hasMatch()) << stem.toStdString();
        EXPECT_EQ(modeOf(run + "/" + name), 0600u);
        EXPECT_EQ(modeOf(run + "/" + stem + ".plist"), 0600u);
        const QByteArray json = fileBytes(run + "/" + name);
        const QJsonObject record = QJsonDocument::fromJson(json).object();
        // Checked on the raw bytes, since a parsed QJsonObject no longer shows the order in which
        // the keys were written.
        EXPECT_TRUE(json.startsWith("{\"label\":\"com.example.")) << json.toStdString();
        EXPECT_EQ(record.keys().size(), 5);
        const QString token = record.value("token").toString();
        seenTokens.append(token);
        // indexOf finds the first match, so the repeated user agent gives 0 and never 3. That
        // keeps the index within the three paths and the three byte arrays used below.
        const int index = int(tokens.indexOf(token));
        ASSERT_GE(index, 0);
        EXPECT_EQ(record.value("label").toString(), token.section('|', 1));
        EXPECT_EQ(record.value("originalPath").toString(), (QStringList{a, b, c}).at(index));
        EXPECT_EQ(record.value("clientUserIdentifier").toInteger(), qint64(::geteuid()));
        // The record counts seconds from the start of 2001 in UTC, not from 1970: a value of
        // 86400.5 would be half a second past midnight on 2 January 2001.
        const QDateTime removedAt = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC)
                                        .addMSecs(qint64(record.value("removedAt").toDouble() * 1000));
        EXPECT_GE(removedAt, before);
        EXPECT_EQ(fileBytes(run + "/" + stem + ".plist"), bytes[index]);
    }
    // The archive's file names are unrelated to the order of the request, so the tokens are sorted
    // before they are compared.
    seenTokens.sort();
    EXPECT_EQ(seenTokens,
              (QStringList{"sharedAgent|com.example.b", "systemDaemon|com.example.c", "userAgent|com.example.a"}));

    // A second request gets a run folder of its own.
    test::HelperTestRoot::writeLaunchItem(userAgents(), "a.plist", "com.example.a");
    EXPECT_EQ(service().remove({"userAgent|com.example.a"}), QStringList{"userAgent|com.example.a"});
    EXPECT_EQ(archiveRuns().size(), 2);
}

TEST_F(BackgroundItemRemovalTest, EnabledUnitsAreStoppedThroughTheirManagersScope)
{
    const QString systemctl = root_.recordingTool("/usr/bin/systemctl");
    // Names the user's own systemd manager on the local machine, which the helper has to reach
    // from outside that user's session.
    const QString session = "--machine=" + userName() + "@.host";
    const struct {
        const char* name;
        QString folder;
        QString token;
        // The arguments of all calls in one flat list. A daemon or a user's unit is stopped by
        // "disable --now"; disabling with "--global" changes only what is enabled for every user,
        // so a shared unit needs a second call that stops it in the requesting user's session.
        QStringList commands;
    } cases[] = {
        {"a daemon",
         systemUnits(),
         "systemDaemon|backup.service",
         {"is-enabled", "--quiet", "--", "backup.service", "disable", "--now", "--", "backup.service",
          "daemon-reload"}},
        {"an agent of every user",
         sharedUnits(),
         "sharedAgent|backup.service",
         {"--global", "is-enabled", "--quiet", "--", "backup.service", "--global", "disable", "--", "backup.service",
          "--user", session, "stop", "--", "backup.service", "--user", session, "daemon-reload"}},
        {"a unit installed in the user's data folder",
         home_ + "/.local/share/systemd/user",
         "userAgent|backup.service",
         {"--user", session, "is-enabled", "--quiet", "--", "backup.service", "--user", session, "disable", "--now",
          "--", "backup.service", "--user", session, "daemon-reload"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QFile::remove(root_.filePath("argv"));
        const QString unit = test::HelperTestRoot::writeItemFile(row.folder, "backup.service", "[Service]\n");
        EXPECT_EQ(service().remove({row.token}), QStringList{row.token});
        EXPECT_FALSE(QFileInfo::exists(unit));
        QStringList commands = calls();
        // The recording tool also writes the path it was called by. Taking it out leaves the
        // arguments alone to compare.
        commands.removeAll(systemctl);
        EXPECT_EQ(commands, row.commands);
    }
}

TEST_F(BackgroundItemRemovalTest, AFileSwappedForALinkAfterTheScanIsRefusedBeforeItsJobStops)
{
    fakeLaunchctl(0); // loaded: it would be booted out were the swap found only at the deletion
    const QString agent = test::HelperTestRoot::writeLaunchItem(userAgents(), "agent.plist", "com.example.agent");
    // Has the same label as the user's agent but another kind, to show that the removal does not
    // fall back on it when the requested file has changed.
    const QString shared = test::HelperTestRoot::writeLaunchItem(sharedAgents(), "agent.plist", "com.example.agent");
    const QByteArray sharedBytes = fileBytes(shared);
    const QString target = test::HelperTestRoot::writeItemFile(home_, "notes.txt", "the user's own words");
    // Runs once the scan has read the files and before the service acts on them. It captures the
    // test's variables by reference, so the removal has to run while they are in scope.
    host_.afterScan = [&] {
        QFile::remove(agent);
        QFile::link(target, agent);
    };

    EXPECT_EQ(removalCaseOf([&] { service().remove({"userAgent|com.example.agent"}); }), Removal::Case::itemChanged);
    EXPECT_EQ(fileBytes(target), "the user's own words");
    EXPECT_TRUE(QFileInfo(agent).isSymLink());
    EXPECT_EQ(fileBytes(shared), sharedBytes);
    // Not even the archive's base folder exists, so the change was noticed before anything was
    // prepared or stopped.
    EXPECT_FALSE(QFileInfo::exists(archiveBase()));
    EXPECT_EQ(calls(), QStringList());
}

// The scan reads a linked folder where it points; the folder then taken is the one found at the
// path without links. When it does not hold what the scan read, nothing is stopped.
TEST_F(BackgroundItemRemovalTest, AFolderTheScanReadThroughALinkAndThenSwappedBackIsRefusedBeforeItsJobStops)
{
    fakeLaunchctl(0);
    // Two folders hold an agent of the same name and label but with different programs. During the
    // scan the path is a link to `elsewhere`; afterwards it is the real folder, so its file has
    // the expected name and label but not the bytes that were read.
    const QString real = userAgents() + ".real";
    const QString agent = test::HelperTestRoot::writeLaunchItem(real, "agent.plist", "com.example.agent");
    const QByteArray bytes = fileBytes(agent);
    const QString elsewhere = root_.filePath("elsewhere");
    QVariantMap other{{"Label", "com.example.agent"}, {"Program", "/usr/bin/other"}};
    test::HelperTestRoot::writeItemFile(elsewhere, "agent.plist", binaryPropertyList(other));
    ASSERT_TRUE(QFile::link(elsewhere, userAgents()));
    host_.afterScan = [&] {
        // Removes the link only, not the folder it leads to, which frees the path for the real
        // folder.
        QFile::remove(userAgents());
        QFile::rename(real, userAgents());
    };

    EXPECT_EQ(removalCaseOf([&] { service().remove({"userAgent|com.example.agent"}); }), Removal::Case::itemChanged);
    EXPECT_EQ(fileBytes(userAgents() + "/agent.plist"), bytes);
    EXPECT_EQ(calls(), QStringList());
}

TEST_F(BackgroundItemRemovalTest, AFailedDeletionReportsTheItemsRemovedBeforeIt)
{
    fakeLaunchctl(0);
    const QString a = test::HelperTestRoot::writeLaunchItem(userAgents(), "a.plist", "com.example.a");
    const QString b = test::HelperTestRoot::writeLaunchItem(userAgents(), "b.plist", "com.example.b");
    const QString c = test::HelperTestRoot::writeLaunchItem(userAgents(), "c.plist", "com.example.c");
    // Fails for b alone, in the manner of unlinkat itself: -1 with the reason in errno, whose text
    // ends up in the message. Other names go to the real call, so a is deleted before the failure
    // and c can be deleted by the later request.
    host_.unlinkAt = [](int folder, const char* name, int flags) {
        if (std::strcmp(name, "b.plist") == 0) {
            errno = EPERM;
            return -1;
        }
        return ::unlinkat(folder, name, flags);
    };
    std::mutex lock;
    MaintenanceHelperService helper(MaintenanceClientProcess{::geteuid()}, runner_, locations_, lock, host_);
    const test::LogCapture log;
    const MaintenanceReply reply = helper.handle(MaintenanceRequestMessage{
        MaintenanceRequest::removeLegacyBackgroundItems,
        QByteArray(R"(["userAgent|com.example.a","userAgent|com.example.b","userAgent|com.example.c"])")});

    const QString failure = "The background item com.example.b could not be removed: Operation not permitted.";
    MaintenanceReply expected = MaintenanceReply::failure(failure);
    // A failure still carries the tokens that were finished before it, so the client can tell that
    // a is gone though the request failed.
    expected.result = QByteArray(R"(["userAgent|com.example.a"])");
    EXPECT_EQ(reply, expected);
    EXPECT_EQ(log.matching("Background-item removal failed: " + failure).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_TRUE(QFileInfo::exists(c));
    // a's copy stays; b's was taken back, and b, unchanged, was loaded again from a copy of the
    // checked bytes, which is gone again; c was not touched.
    ASSERT_EQ(archiveRuns().size(), 1);
    // The two files are the copy and the JSON record of a.
    EXPECT_EQ(archivedFiles(archiveRuns().front()).size(), 2);
    const QString target = userDomain() + "/com.example.";
    QStringList called = calls();
    // The copy's name changes from run to run. It is replaced by a fixed word only when it lies in
    // this run's folder; a path from anywhere else stays and fails the comparison.
    if (!called.isEmpty() && called.back().startsWith(archiveBase() + "/" + archiveRuns().front() + "/"))
        called.back() = "@COPY@";
    // Items are worked through one at a time: b is first asked about after a has been booted out,
    // and c is never asked about because b failed.
    EXPECT_EQ(called,
              (QStringList{"print", target + "a", "bootout", target + "a", "print", target + "b", "bootout",
                           target + "b", "bootstrap", userDomain(), "@COPY@"}));

    // The lock was let go: the next request runs.
    const MaintenanceReply next = helper.handle(MaintenanceRequestMessage{
        MaintenanceRequest::removeLegacyBackgroundItems, QByteArray(R"(["userAgent|com.example.c"])")});
    EXPECT_EQ(next, MaintenanceReply::success(QByteArray(R"(["userAgent|com.example.c"])")));
    EXPECT_EQ(log.matching("Removed 1 legacy background item(s)").size(), 1);
}

TEST_F(BackgroundItemRemovalTest, AnArchiveBaseThatIsNotPrivateStopsBeforeAnyItem)
{
    fakeLaunchctl(0);
    const test::TemporaryDirectory elsewhere;
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    // Modes are set with chmod after the folder is made, since the mode it is created with depends
    // on the umask.
    std::vector<Case> cases{
        {"open to others",
         [&] {
             QDir().mkpath(archiveBase());
             ::chmod(QFile::encodeName(archiveBase()).constData(), 0755);
         }},
        {"a link to a private folder",
         [&] {
             const QString folder = elsewhere.makeDirectory("private");
             ::chmod(QFile::encodeName(folder).constData(), 0700);
             // Only the parent is created here; the base's own name must stay free for the link.
             QDir().mkpath(QFileInfo(archiveBase()).path());
             QFile::link(folder, archiveBase());
         }},
    };
    if (::geteuid() == 0) {
        cases.push_back({"another user's", [&] {
                             QDir().mkpath(archiveBase());
                             ::chmod(QFile::encodeName(archiveBase()).constData(), 0700);
                             EXPECT_EQ(::chown(QFile::encodeName(archiveBase()).constData(), 1234, 1234), 0);
                         }});
    }
    const QString agent = test::HelperTestRoot::writeLaunchItem(userAgents(), "agent.plist", "com.example.agent");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The order matters. The first call deletes a link left by the row before without touching
        // its target but fails on a real folder, which the second then deletes with its contents.
        QFile::remove(archiveBase());
        QDir(archiveBase()).removeRecursively();
        row.prepare();
        EXPECT_EQ(removalCaseOf([&] { service().remove({"userAgent|com.example.agent"}); }),
                  Removal::Case::archiveUnavailable);
        EXPECT_TRUE(QFileInfo::exists(agent));
        EXPECT_EQ(calls(), QStringList());
        // Nothing may have been written through the link. In rows without a link the list is empty
        // in any case.
        EXPECT_EQ(QDir(elsewhere.filePath("private")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList());
    }
}

TEST_F(BackgroundItemRemovalTest, ARefusedBootoutLeavesTheFileInPlaceUnarchived)
{
    // The job counts as loaded, and its bootout fails with status 3 after writing "denied"; both
    // appear in the message expected below.
    fakeLaunchctl(0, 3);
    const QString agent = test::HelperTestRoot::writeLaunchItem(userAgents(), "agent.plist", "com.example.agent");
    EXPECT_EQ(failureOf([&] { service().remove({"userAgent|com.example.agent"}); }),
              "launchctl exited with status 3: denied");
    EXPECT_TRUE(QFileInfo::exists(agent));
    // The base was made before the job was to be stopped, but no run folder is left in it. The job
    // was never stopped, so it is not loaded again either.
    EXPECT_TRUE(QFileInfo(archiveBase()).isDir());
    EXPECT_EQ(archiveRuns(), QStringList());
    EXPECT_EQ(calls().filter("bootstrap"), QStringList());
}

TEST_F(BackgroundItemRemovalTest, AFolderSwappedForALinkAfterTheScanIsUnsafe)
{
    fakeLaunchctl(1);
    const QString daemon = test::HelperTestRoot::writeLaunchItem(daemons(), "d.plist", "com.example.d");
    const test::TemporaryDirectory elsewhere;
    const QString copy = elsewhere.makeDirectory("LaunchDaemons");
    // The file moves first, so that removing the old folder cannot delete it; then a link takes
    // the folder's place. Through the link the path still leads to the same file with the same
    // bytes, yet the removal must refuse.
    host_.afterScan = [&] {
        QFile::rename(daemon, copy + "/d.plist");
        QDir(daemons()).removeRecursively();
        QFile::link(copy, daemons());
    };
    EXPECT_EQ(failureOf([&] { service().remove({"systemDaemon|com.example.d"}); }),
              daemons() + " contains a symbolic link or is unavailable, so Corvane stopped safely.");
    EXPECT_TRUE(QFileInfo::exists(copy + "/d.plist"));
}

// After a refused removal the stopped job is loaded again from the very bytes that were checked,
// whatever the folder goes through: launchctl is handed a copy kept where only the helper writes,
// never a path the account can change before launchctl reads it.
TEST_F(BackgroundItemRemovalTest, ARefusedRemovalLoadsItsJobAgainFromTheBytesItChecked)
{
    const QString folder = userAgents();
    const QString link = folder + ".link";
    const QString moved = folder + ".moved";
    const QString elsewhere = root_.filePath("elsewhere");
    QVariantMap other{{"Label", "com.example.agent"}, {"Program", "/usr/bin/other"}};
    // A shell command that swaps the folder and the link by three renames through a spare name.
    // With -T the destination is taken as the name itself; without it, mv would move the source
    // into a folder that the destination links to.
    const auto exchangeWithLink = [&] {
        return "mv -T " + quoted(folder) + " " + quoted(folder + ".x") + " && mv -T " + quoted(link) + " "
            + quoted(folder) + " && mv -T " + quoted(folder + ".x") + " " + quoted(link);
    };
    // Both names are copied into the returned function because the arguments are gone by the time
    // the hook runs; the folder's own name outlives it and is captured by reference.
    const auto moveTo = [&](const QString& to, const QString& linkTo) {
        return [&, to, linkTo] {
            ASSERT_EQ(::rename(QFile::encodeName(folder).constData(), QFile::encodeName(to).constData()), 0);
            if (!linkTo.isEmpty()) {
                ASSERT_TRUE(QFile::link(linkTo, folder));
            }
        };
    };
    const QString unsafe = folder + " contains a symbolic link or is unavailable, so Corvane stopped safely.";
    const QString refused = "The background item com.example.agent could not be removed: Operation not permitted.";
    // Exchanges the two names in one step, so there is no moment at which the folder's path is
    // missing.
    const auto exchange = [&] {
        ASSERT_EQ(::renameat2(AT_FDCWD, QFile::encodeName(folder).constData(), AT_FDCWD,
                              QFile::encodeName(link).constData(), RENAME_EXCHANGE),
                  0);
    };
    // Each row changes the folder at one point: as launchctl stops the job, at the deletion, just
    // before the reload, or as launchctl is about to read its file. A change made while the job
    // stops is noticed as an unsuitable folder; the others end with the deletion that was refused.
    const struct {
        const char* name;
        QByteArray atBootout;
        std::function<void()> beforeDeletion;
        std::function<void()> beforeLoadingAgain;
        QByteArray atBootstrap;
        QString failure;
    } cases[] = {
        {"exchanged with a link to another folder between the check and the reload", {}, {}, exchange, {}, refused},
        {"exchanged with a link to another folder as launchctl reads it", {}, {}, {}, exchangeWithLink(), refused},
        {"moved aside for a link to another folder before the deletion", {}, moveTo(moved, elsewhere), {}, {}, refused},
        {"moved to a name its path cannot be told by", {}, moveTo(folder + " (deleted)", {}), {}, {}, refused},
        {"swapped for a link to where it went while the job stops",
         "mv -T " + quoted(folder) + " " + quoted(moved) + " && ln -s " + quoted(moved) + " " + quoted(folder),
         {},
         {},
         {},
         unsafe},
        {"swapped for a link to another folder while the job stops",
         "mv -T " + quoted(folder) + " " + quoted(moved) + " && ln -s " + quoted(elsewhere) + " " + quoted(folder),
         {},
         {},
         {},
         unsafe},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A row can leave a folder where the next needs a link, or the reverse. Removing the path
        // as a file first deletes a link without emptying the folder it leads to.
        for (const QString& path : {folder, link, moved, folder + " (deleted)", folder + ".x", elsewhere}) {
            QFile::remove(path);
            QDir(path).removeRecursively();
        }
        QFile::remove(root_.filePath("argv"));
        QFile::remove(root_.filePath("loaded"));
        const QByteArray bytes =
            fileBytes(test::HelperTestRoot::writeLaunchItem(folder, "agent.plist", "com.example.agent"));
        test::HelperTestRoot::writeItemFile(elsewhere, "agent.plist", binaryPropertyList(other));
        ASSERT_TRUE(QFile::link(elsewhere, link));
        loadingLaunchctl(row.atBootout, row.atBootstrap);
        // Refuses each deletion it is asked for, after the row's change to the folder. It captures
        // the row by reference and is therefore set again in each round.
        host_.unlinkAt = [&](int, const char*, int) {
            if (row.beforeDeletion)
                row.beforeDeletion();
            errno = EPERM;
            return -1;
        };
        host_.beforeLoadingAgain = row.beforeLoadingAgain;

        EXPECT_EQ(failureOf([&] { service().remove({"userAgent|com.example.agent"}); }), row.failure);
        // The file in `elsewhere` has the same label but another program, so equal bytes show that
        // launchctl read the checked content and not what the folder's path led to by then.
        EXPECT_EQ(fileBytes(root_.filePath("loaded")), bytes);
        QStringList called = calls();
        if (!called.isEmpty() && called.back().startsWith(archiveBase() + "/"))
            called.back() = "@COPY@";
        const QString target = userDomain() + "/com.example.agent";
        EXPECT_EQ(called, (QStringList{"print", target, "bootout", target, "bootstrap", userDomain(), "@COPY@"}));
        // The copy it was loaded from is gone again, and with it the empty run folder.
        EXPECT_EQ(archiveRuns(), QStringList());
    }
}

// When the job cannot be had again from the bytes that were checked, the refusal says that it
// stays stopped and why.
TEST_F(BackgroundItemRemovalTest, ARefusedRemovalThatCannotPutItsJobBackSaysItStaysStopped)
{
    const QString refused = "The background item @LABEL@ could not be removed: Operation not permitted.";
    const QString unsafe = userUnits() + " contains a symbolic link or is unavailable, so Corvane stopped safely.";
    const QString changed = " Its job stays stopped: its file is no longer the one that was stopped.";
    const QString byName =
        " Its job stays stopped: its manager would load whatever file then has its name, not the one that "
        "was checked.";
    // The rows differ in whether the manager can be given the checked bytes. launchctl takes a
    // path, so a copy will do; systemctl takes only a name and looks the file up itself, so a unit
    // is started again only from the folder reserved for the system's owner.
    const struct {
        const char* name;
        bool unit;
        QString folder;
        QByteArray atStop; // as the manager stops the job
        bool changeBeforeDeletion;
        int reloadStatus;
        QString failure;
        QStringList restart; // what the manager is asked after the stop
    } cases[] = {
        {"a property list changed after its job stopped", false, userAgents(), {}, true, 0, refused + changed, {}},
        {"a job launchctl does not load again",
         false,
         userAgents(),
         {},
         false,
         5,
         refused + " Its job stays stopped: launchctl could not load it again.",
         {"bootstrap", userDomain(), "@COPY@"}},
        {"a unit of the user's own", true, userUnits(), {}, false, 0, refused + byName, {}},
        {"a unit of the user's own, its folder swapped for a link while it stops",
         true,
         userUnits(),
         "mv -T " + quoted(userUnits()) + " " + quoted(userUnits() + ".moved") + " && ln -s "
             + quoted(userUnits() + ".moved") + " " + quoted(userUnits()),
         false,
         0,
         unsafe + byName,
         {}},
        // The user's manager looks in the user's own folders first.
        {"a unit every user's manager starts", true, sharedUnits(), {}, false, 0, refused + byName, {}},
        // A folder only root may change: its manager finds the file that was checked.
        {"a daemon unit", true, systemUnits(), {}, false, 0, refused, {"enable", "--now", "--", "agent.service"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The row that swaps the folder leaves a link and a ".moved" folder. The link goes first,
        // so that the recursive removal does not work through it.
        QFile::remove(row.folder);
        QDir(row.folder).removeRecursively();
        QDir(row.folder + ".moved").removeRecursively();
        QFile::remove(root_.filePath("argv"));
        const QString item = row.unit
            ? test::HelperTestRoot::writeItemFile(row.folder, "agent.service", "[Service]\n")
            : test::HelperTestRoot::writeLaunchItem(row.folder, "agent.plist", "com.example.agent");
        const QString label = row.unit ? "agent.service" : "com.example.agent";
        if (row.unit) {
            // The arguments are padded with spaces so that "disable" matches only as a whole word.
            // Each call exits 0, so units count as enabled; ":" does nothing and fills the branch
            // for rows without a change.
            root_.tool("/usr/bin/systemctl",
                       "printf '%s\\n' \"$@\" >> @ROOT@/argv\n"
                       "case \" $* \" in *' disable '*) "
                           + (row.atStop.isEmpty() ? QByteArray(":") : row.atStop) + " ;; esac\nexit 0");
        } else {
            loadingLaunchctl(row.atStop, {}, row.reloadStatus);
        }
        // The appended newline changes the file after its job has stopped and before the deletion
        // is refused, so its bytes are no longer those that were checked.
        host_.unlinkAt = [&](int, const char*, int) {
            if (row.changeBeforeDeletion) {
                QFile file(item);
                if (file.open(QIODevice::Append))
                    file.write("\n");
            }
            errno = EPERM;
            return -1;
        };
        const QString kind = row.folder == systemUnits() ? "systemDaemon|"
            : row.folder == sharedUnits()                ? "sharedAgent|"
                                                         : "userAgent|";

        QString failure = row.failure;
        failure.replace("@LABEL@", label);
        EXPECT_EQ(failureOf([&] { service().remove({kind + label}); }), failure);
        QStringList restart = calls();
        // What follows the stop and its own arguments.
        const qsizetype stop = row.unit ? std::max(restart.lastIndexOf("disable"), restart.lastIndexOf("stop"))
                                        : restart.lastIndexOf("bootout");
        // Without a stop in the record, the cut below would start at an arbitrary place and could
        // pass by chance.
        ASSERT_GE(stop, 0);
        // For launchctl the stop is two entries, "bootout" and its target: with "bootout" at 2,
        // the rest begins at 4. For a unit the options vary, so the cut comes after the unit's
        // name: in "disable --now -- agent.service" starting at 4, the name is at 7 and the rest
        // begins at 8.
        restart = restart.mid(row.unit ? restart.indexOf("agent.service", stop) + 1 : stop + 2);
        if (!restart.isEmpty() && restart.back().startsWith(archiveBase() + "/"))
            restart.back() = "@COPY@";
        EXPECT_EQ(restart, row.restart);
        EXPECT_EQ(archiveRuns(), QStringList());
        // Deletes the path only if a row has turned it into a link; a real folder stays and is
        // cleared when a later row uses it.
        QFile::remove(row.folder);
    }
}

TEST_F(BackgroundItemRemovalTest, AUnitFolderLinkedElsewhereIsRefusedBeforeAnyJobIsStopped)
{
    // Every unit counts as enabled, so any job would be stopped first were the folder not decided on.
    root_.recordingTool("/usr/bin/systemctl");
    const test::TemporaryDirectory dotfiles;
    const QString unit = test::HelperTestRoot::writeItemFile(dotfiles.makeDirectory("systemd-user"), "sync.service",
                                                             "[Service]\nExecStart=/usr/bin/sync-agent\n");
    // The link needs an existing parent folder, but its own name must not exist yet.
    QDir().mkpath(QFileInfo(userUnits()).path());
    ASSERT_TRUE(QFile::link(dotfiles.filePath("systemd-user"), userUnits()));
    const QString daemon = test::HelperTestRoot::writeItemFile(systemUnits(), "backup.service", "[Service]\n");

    // Listed by the scan, which reads a linked folder where it points.
    EXPECT_TRUE(service().scanCandidates().candidates.contains("userAgent|sync.service"));
    // The daemon comes first in the request and nothing is wrong with its folder. That it is not
    // stopped shows that the folders of all requested items are decided on before the first job is
    // touched.
    EXPECT_EQ(failureOf([&] {
                  service().remove({"systemDaemon|backup.service", "userAgent|sync.service"});
              }),
              userUnits() + " contains a symbolic link or is unavailable, so Corvane stopped safely.");
    EXPECT_EQ(calls(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(unit));
    EXPECT_TRUE(QFileInfo::exists(daemon));
    EXPECT_EQ(archiveRuns(), QStringList());
}

// An administrator's approval of one user's removal may take its time: meanwhile other users'
// requests run, and the removal that was approved runs once the answer comes.
TEST_F(BackgroundItemRemovalTest, AUserWaitingForAnApprovalHoldsUpNoOtherUser)
{
    fakeLaunchctl(1);
    const QString shared = test::HelperTestRoot::writeLaunchItem(sharedAgents(), "s.plist", "com.example.s");
    root_.recordingTool("/usr/sbin/diskutil", "repair-argv");
    root_.recordingTool("/usr/bin/resolvectl", "flush-argv");
    // Used by the other thread through host_, so it is declared before the thread starts and is
    // still alive when the thread is joined.
    HeldAuthority authority;
    host_.authority = &authority;
    // One lock for all the services here, as for helpers serving several users. If the removal
    // kept it while waiting for approval, the requests below would never return and the test would
    // hang, since the answer comes only after them.
    std::mutex lock;
    // The gate's clock always gives the same moment, so its decisions do not depend on how long
    // the test takes.
    SystemActGate acts(&allowed_, 3, [] { return std::chrono::steady_clock::time_point{}; });
    const QByteArray request = R"(["sharedAgent|com.example.s"])";
    MaintenanceReply waited;
    std::thread waiting([&] {
        MaintenanceHelperService service(MaintenanceClientProcess{::geteuid(), ::getpid(), 1}, runner_, locations_,
                                         lock, host_, &acts);
        // Written on the waiting thread and read by the test only after the join, so it needs no
        // lock of its own.
        waited = service.handle(MaintenanceRequestMessage{MaintenanceRequest::removeLegacyBackgroundItems, request});
        // A removal that never asked lets the test go on all the same.
        authority.asked.open();
    });
    // Returns once the removal is waiting for its approval, so the other requests are certain to
    // run during that wait and not before it.
    authority.asked.wait();
    std::vector<MaintenanceReply> others;
    for (const MaintenanceRequest other :
         {MaintenanceRequest::repairUserPermissions, MaintenanceRequest::flushDNSCache}) {
        MaintenanceHelperService service(MaintenanceClientProcess{1234, 4321, 1}, runner_, locations_, lock, host_,
                                         &acts);
        others.push_back(service.handle(MaintenanceRequestMessage{other, std::nullopt}));
    }
    // Has to come before the join: the thread is still held in the approval and would never end
    // otherwise.
    authority.answered.open();
    waiting.join();
    // Rules out that the gate was opened only by the thread's own fallback, in which case nothing
    // would have been waiting while the others ran.
    EXPECT_TRUE(authority.wasAsked);

    EXPECT_EQ(others, (std::vector<MaintenanceReply>{MaintenanceReply::success(), MaintenanceReply::success()}));
    // The user id handed to diskutil is that of the client who asked, 1234, not that of the user
    // whose removal was waiting.
    EXPECT_EQ(root_.lines("repair-argv"),
              (QStringList{root_.filePath("usr/sbin/diskutil"), "resetUserPermissions", "/", "1234"}));
    EXPECT_EQ(root_.lines("flush-argv"), (QStringList{root_.filePath("usr/bin/resolvectl"), "flush-caches"}));
    // A success lists the removed tokens as a JSON array, which for this single item is the same
    // bytes as the request.
    EXPECT_EQ(waited, MaintenanceReply::success(request));
    EXPECT_FALSE(QFileInfo::exists(shared));
}

} // namespace
} // namespace corvane
