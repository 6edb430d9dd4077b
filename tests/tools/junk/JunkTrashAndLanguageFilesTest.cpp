/*
 * Stages real files, links and a pipe in a temporary home, then checks which of them the trash and
 * language scans report and with which sizes, identities and grouping. Both scans add to a counter
 * owned by the caller, and the trash scan also shares a set of files already met, so results
 * depend on what earlier calls left there. The later tests cover the functions behind those items:
 * the shown path, the parsed identity, the link check and the identifier text. Expected order
 * relies on the fixture's reader, which lists by name.
 */
#include "JunkServiceFixture.h"

#include "disk/FileTimestamp.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkItemIdentity.h"
#include "tools/junk/JunkPaths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

using test::JunkServiceFixture;
using test::PlistEntries;

// Keeps the order of the items, so comparing the result with a list checks sorting as well as
// content.
QStringList displayNames(const QList<JunkCleanupItem>& items)
{
    QStringList names;
    for (const JunkCleanupItem& item : items)
        names.append(item.displayName);
    return names;
}

// Uses lstat, so a link yields its own inode and not that of its target. The word struct is needed
// in the return type because a function named stat exists too.
struct stat statusOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

TEST(JunkTrashItemsTest, EachFileOnceLinksLeftOutHiddenEntriesKept)
{
    // The scan roots point at the desktop Trash, but trashItems() takes its folder as an argument,
    // so a ".Trash" in the home can be staged here.
    JunkServiceFixture fixture;
    const QString trash = fixture.home.addDirectory(QStringLiteral(".Trash"));
    // Real allocation gives the file actual blocks, which the allocated size of 8192 checked below
    // depends on.
    const QString big =
        fixture.home.addFile(trash + QStringLiteral("/big.bin"), 8192, test::HomeFixture::Allocation::Real);
    // Both names lead to one inode. '-' sorts before '.', so "big-again.bin" is listed first and
    // becomes the item, and "big.bin" is then dropped as already seen.
    fixture.home.addHardLink(trash + QStringLiteral("/big-again.bin"), big);
    fixture.home.addFile(trash + QStringLiteral("/.hidden"), "secret");
    fixture.home.addFile(trash + QStringLiteral("/empty"));
    fixture.home.addFile(trash + QStringLiteral("/Folder/inner.bin"), 4096, test::HomeFixture::Allocation::Real);
    fixture.home.addSymlink(trash + QStringLiteral("/link"), big);
    ::mkfifo(QFile::encodeName(trash + QStringLiteral("/pipe")).constData(), 0600);

    QSet<QString> seen;
    qint64 inspected = 0;
    const QList<JunkCleanupItem> items = fixture.service().trashItems(trash, seen, inspected);
    // Largest first; equal sizes keep their listing order.
    EXPECT_EQ(displayNames(items),
              (QStringList{QStringLiteral("big-again.bin"), QStringLiteral(".hidden"), QStringLiteral("Folder"),
                           QStringLiteral("empty")}));
    // Counts the direct entries: two names of the big file, ".hidden", "empty", "Folder", "link"
    // and "pipe" make 7, while "inner.bin" inside Folder is not added. Link and pipe are counted
    // but give no item, and the two big names share one entry in seen, which leaves 4.
    EXPECT_EQ(inspected, 7);
    EXPECT_EQ(seen.size(), 4);

    ASSERT_EQ(items.size(), 4);
    // Read through the other name of the same file. A hard link shares device and inode, so the
    // numbers hold for the item too.
    const struct stat info = statusOf(big);
    const JunkCleanupItem& file = items[0];
    EXPECT_EQ(file.category, JunkCleanupCategory::trash);
    EXPECT_EQ(file.url, trash + QStringLiteral("/big-again.bin"));
    EXPECT_EQ(file.displayPath, QStringLiteral("~/.Trash/big-again.bin"));
    EXPECT_EQ(file.logicalSize, 8192);
    EXPECT_EQ(file.allocatedSize, 8192);
    EXPECT_EQ(file.volumeIdentifier, QStringLiteral("volume %1").arg(info.st_dev));
    EXPECT_EQ(file.fileIdentifier, QStringLiteral("file %1").arg(info.st_ino));
    // Volume and file are joined by a colon, then come the size and the modification time. Only
    // the start is compared because the time depends on when the test runs.
    EXPECT_TRUE(file.id.startsWith(QStringLiteral("volume %1:file %2|8192|").arg(info.st_dev).arg(info.st_ino)));
    // A trash item forms a group of its own, keyed by its path.
    EXPECT_EQ(file.groupIdentifier, file.url);
    EXPECT_EQ(file.groupDisplayName, QStringLiteral("big-again.bin"));
    EXPECT_EQ(file.groupSubtitle, QStringLiteral("Trash item"));
    EXPECT_EQ(file.itemKind, JunkCleanupItemKind::regularFile());
    EXPECT_FALSE(file.isDirectory);
    EXPECT_EQ(file.cleanupBlockReason, std::nullopt);
    EXPECT_EQ(file.privateBytes, std::nullopt);

    const JunkCleanupItem& folder = items[2];
    EXPECT_TRUE(folder.isDirectory);
    EXPECT_EQ(folder.itemKind, JunkCleanupItemKind::directoryTree());
    // Only the content counts: the 4096 bytes of "inner.bin", without the size of the folder entry
    // itself.
    EXPECT_EQ(folder.logicalSize, 4096);
    EXPECT_EQ(items[3].logicalSize, 0);

    // Met again in the same scan, the same files are not reported twice.
    EXPECT_TRUE(fixture.service().trashItems(trash, seen, inspected).isEmpty());
    // The counter is added to and never reset, so the second pass over the same 7 entries brings
    // it to 14 although it reports nothing.
    EXPECT_EQ(inspected, 14);

    // A fresh counter, because the shared one already stands at 14. A missing trash folder is an
    // ordinary empty result and counts nothing.
    qint64 none = 0;
    EXPECT_TRUE(fixture.service().trashItems(fixture.home.path(QStringLiteral("NoTrash")), seen, none).isEmpty());
    EXPECT_EQ(none, 0);
}

TEST(JunkLanguageFilesTest, ReportsOnlyLanguagesTheUserDoesNotUse)
{
    JunkServiceFixture fixture;
    // Must be replaced before the first call of service(), which copies the configuration once. A
    // later change would not reach the service.
    fixture.configuration.preferredLanguages = [] {
        return QStringList{QStringLiteral("en-US"), QStringLiteral("pt_BR")};
    };
    const QString notes =
        fixture.home.addApplication({QStringLiteral("Notes Pro"), QStringLiteral("com.example.notes")});
    const QString resources = notes + QStringLiteral("/Contents/Resources/");
    // The 5000 bytes take more than one 4 KiB block, which puts French ahead of the tiny folders
    // in the result.
    fixture.home.addFile(resources + QStringLiteral("fr.lproj/Localizable.strings"), 5000,
                         test::HomeFixture::Allocation::Real);
    fixture.home.addFile(resources + QStringLiteral("zz_ZZ.lproj/Localizable.strings"), "tiny");
    // The region is not compared: "pt-PT" stays because the user reads "pt_BR", and "en_GB"
    // because of "en-US". Base is no language and stays as well. "en" and "EN" are two folders
    // only on a case-sensitive file system, and the count of 10 below needs both.
    for (const char* kept : {"pt-PT.lproj", "Base.lproj", "en.lproj", "en_GB.lproj", "EN.lproj"})
        fixture.home.addFile(resources + QLatin1String(kept) + QStringLiteral("/Localizable.strings"), "kept");
    fixture.home.addDirectory(resources + QStringLiteral("de.lproj")); // nothing in it
    // The name alone is not enough: a plain file, or a link such as "ja.lproj" below, is counted
    // as inspected but never becomes an item.
    fixture.home.addFile(resources + QStringLiteral("it.lproj"), "a file, not a folder");
    fixture.home.addFile(resources + QStringLiteral(".es.lproj/Localizable.strings"), "hidden");
    fixture.home.addSymlink(resources + QStringLiteral("ja.lproj"), resources + QStringLiteral("fr.lproj"));

    // Without a bundle identifier the application still gets its items.
    const QString bare =
        fixture.home.addDirectory(fixture.home.applicationsPath() + QStringLiteral("/Bare.app/Contents/Resources"));
    // The property list has a name but no bundle identifier, so the group must fall back to the
    // application's path.
    fixture.home.addFile(fixture.home.applicationsPath() + QStringLiteral("/Bare.app/Contents/Info.plist"),
                         test::plistXml(PlistEntries{{QStringLiteral("CFBundleName"), QStringLiteral("Bare")}}));
    fixture.home.addFile(bare + QStringLiteral("/nl.lproj/Localizable.strings"), "nl");
    // Reached only through links: never looked into.
    fixture.home.addSymlink(fixture.home.applicationsPath() + QStringLiteral("/Linked.app"), notes);
    // Lies outside Applications and is reachable only through the link at Odd.app/Contents.
    // Following it would add a Swedish item, and following Linked.app would count the resources of
    // Notes Pro a second time.
    const QString linkedContents = fixture.home.addDirectory(QStringLiteral("Elsewhere/Contents"));
    fixture.home.addFile(linkedContents + QStringLiteral("/Resources/sv.lproj/Localizable.strings"), "sv");
    fixture.home.addDirectory(fixture.home.applicationsPath() + QStringLiteral("/Odd.app"));
    fixture.home.addSymlink(fixture.home.applicationsPath() + QStringLiteral("/Odd.app/Contents"), linkedContents);

    qint64 inspected = 0;
    const QList<JunkCleanupItem> items = fixture.service().languageFileItems(inspected);
    // Dutch holds 2 bytes and zz-zz 4, so this order is not by logical size either. "zz_ZZ"
    // appears in lower case with a hyphen, and since no language name is known for it, the code
    // stands in for the name.
    EXPECT_EQ(
        displayNames(items),
        (QStringList{QStringLiteral("French (fr)"), QStringLiteral("Dutch (nl)"), QStringLiteral("zz-zz (zz-zz)")}));
    // Notes Pro has ten visible entries: fr, zz_ZZ, the five kept ones, de, it and ja. Bare adds
    // nl. The kept, empty and linked ones count too, so this is the number looked at, not the
    // number reported.
    EXPECT_EQ(inspected, 10 + 1); // hidden entries are not listed

    ASSERT_EQ(items.size(), 3);
    const JunkCleanupItem& french = items[0];
    EXPECT_EQ(french.category, JunkCleanupCategory::languageFiles);
    EXPECT_EQ(french.url, resources + QStringLiteral("fr.lproj"));
    EXPECT_EQ(french.logicalSize, 5000);
    EXPECT_TRUE(french.isDirectory);
    EXPECT_EQ(french.ownerBundleIdentifier, QStringLiteral("com.example.notes"));
    EXPECT_EQ(french.iconBundleIdentifier, QStringLiteral("com.example.notes"));
    EXPECT_EQ(french.groupIdentifier, QStringLiteral("com.example.notes"));
    EXPECT_EQ(french.groupDisplayName, QStringLiteral("Notes Pro.app"));
    EXPECT_EQ(french.groupSubtitle, QStringLiteral("Signed application resources \u00B7 scan only"));
    // Found language folders are for information only. The block reason marks the item as one not
    // to be cleaned, since removing signed resources would break the signature.
    EXPECT_EQ(french.cleanupBlockReason,
              QStringLiteral("Signed app resources are scan-only to protect the application\u2019s code signature."));
    EXPECT_EQ(french.itemKind, JunkCleanupItemKind::directoryTree());
    const struct stat info = statusOf(french.url);
    EXPECT_EQ(french.fileIdentifier, QStringLiteral("file %1").arg(info.st_ino));

    const JunkCleanupItem& dutch = items[1];
    EXPECT_EQ(dutch.ownerBundleIdentifier, std::nullopt);
    EXPECT_EQ(dutch.iconBundleIdentifier, std::nullopt);
    EXPECT_EQ(dutch.groupIdentifier, fixture.home.applicationsPath() + QStringLiteral("/Bare.app"));
}

TEST(JunkItemFunctionsTest, DisplayPathShowsTheHomeAsTilde)
{
    const QString home = QStringLiteral("/Users/tester");
    EXPECT_EQ(junkDisplayPath(QStringLiteral("/Users/tester/Library/Caches/x"), home),
              QStringLiteral("~/Library/Caches/x"));
    // The tilde replaces the home only in front of something below it, so the home itself stays
    // spelled out. The match must also end at a slash, or "/Users/tester2/x" would turn into a
    // wrong path.
    EXPECT_EQ(junkDisplayPath(QStringLiteral("/Users/tester"), home), QStringLiteral("/Users/tester"));
    EXPECT_EQ(junkDisplayPath(QStringLiteral("/Users/tester2/x"), home), QStringLiteral("/Users/tester2/x"));
    EXPECT_EQ(junkDisplayPath(QStringLiteral("/Library/Caches/x"), home), QStringLiteral("/Library/Caches/x"));
    // Both arguments are cleaned first: the path becomes "/Users/tester/b" and the home loses its
    // trailing slash, which gives "~/b".
    EXPECT_EQ(junkDisplayPath(QStringLiteral("/Users/tester/./a/../b"), home + QLatin1Char('/')),
              QStringLiteral("~/b"));
}

TEST(JunkItemFunctionsTest, NativeIdentityParsesOnlyTheNativeForm)
{
    using Identity = std::optional<std::pair<qint64, qint64>>;
    struct Case {
        std::optional<QString> volume;
        std::optional<QString> file;
        Identity expected;
    };
    // Both halves must parse or there is no identity at all. A sign is accepted, but a bare sign,
    // an empty number, a leading space or trailing text is not. The twenty nines exceed the 64-bit
    // maximum of about 9.22e18 and are refused, not clamped. The last row is the "volume" and
    // "file" form that the scanned items above carry.
    const Case cases[] = {
        {QStringLiteral("native:16777232"), QStringLiteral("native:40251"), std::pair<qint64, qint64>{16777232, 40251}},
        {QStringLiteral("native:+7"), QStringLiteral("native:-8"), std::pair<qint64, qint64>{7, -8}},
        {std::nullopt, QStringLiteral("native:1"), std::nullopt},
        {QStringLiteral("native:1"), std::nullopt, std::nullopt},
        {QStringLiteral("native:"), QStringLiteral("native:1"), std::nullopt},
        {QStringLiteral("native:+"), QStringLiteral("native:1"), std::nullopt},
        {QStringLiteral("native:1"), QStringLiteral("native:1x"), std::nullopt},
        {QStringLiteral("native: 1"), QStringLiteral("native:1"), std::nullopt},
        {QStringLiteral("native:99999999999999999999"), QStringLiteral("native:1"), std::nullopt},
        {QStringLiteral("volume 1"), QStringLiteral("file 1"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume.value_or(QStringLiteral("(none)")).toStdString() + " "
                     + c.file.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(nativeIdentity(c.volume, c.file), c.expected);
    }
}

TEST(JunkItemFunctionsTest, IdentityAndLinkChecksLookAtThePathItself)
{
    test::TemporaryDirectory directory;
    const QString root = directory.makeDirectory(QStringLiteral("root"));
    const QString file = directory.writeFile(QStringLiteral("root/a/b/file"), "x");
    directory.makeDirectory(QStringLiteral("elsewhere"));
    directory.writeFile(QStringLiteral("elsewhere/file"), "y");
    ASSERT_EQ(::symlink(QFile::encodeName(directory.filePath(QStringLiteral("elsewhere"))).constData(),
                        QFile::encodeName(root + QStringLiteral("/a/linked")).constData()),
              0);
    // The relative target is resolved from the link's own folder, so it names the sibling "file"
    // inside the root. The check below still refuses it: being a link matters, not where it leads.
    ASSERT_EQ(::symlink("file", QFile::encodeName(root + QStringLiteral("/a/b/link")).constData()), 0);

    EXPECT_TRUE(hasNoSymbolicLinkBelowRoot(file, root));
    EXPECT_FALSE(hasNoSymbolicLinkBelowRoot(root + QStringLiteral("/a/b/link"), root));
    // The last component is a regular file here, so the link is found only if each folder on the
    // way down is examined.
    EXPECT_FALSE(hasNoSymbolicLinkBelowRoot(root + QStringLiteral("/a/linked/file"), root));
    // The path must lie strictly below the root. The root itself, a missing path and a path
    // outside the root all give false, so a true result also means that the file exists.
    EXPECT_FALSE(hasNoSymbolicLinkBelowRoot(root, root));
    EXPECT_FALSE(hasNoSymbolicLinkBelowRoot(root + QStringLiteral("/a/missing"), root));
    EXPECT_FALSE(hasNoSymbolicLinkBelowRoot(directory.filePath(QStringLiteral("elsewhere/file")), root));

    const struct stat link = statusOf(root + QStringLiteral("/a/b/link"));
    const std::optional<FileIdentity> identity = fileSystemIdentity(root + QStringLiteral("/a/b/link"));
    ASSERT_TRUE(identity.has_value());
    // The identity belongs to the link and not to the file it names. Following the link would give
    // the inode that the next check rules out.
    EXPECT_EQ(identity->inode, link.st_ino);
    EXPECT_NE(identity->inode, statusOf(file).st_ino);
    EXPECT_EQ(fileSystemIdentity(root + QStringLiteral("/missing")), std::nullopt);
}

TEST(JunkItemFunctionsTest, IdentifierWritesTheBitsOfTheModificationTime)
{
    // 2024-01-01 00:00 UTC is 725,760,000 s after the reference date of 2001.
    const FileTimestamp newYear{1'704'067'200, 0};
    // The last part is the bit pattern of the double 725760000.0, printed as an integer. As 2^29 +
    // 188889088, its exponent field is 1023 + 29 = 1052, and 1052 x 2^52 + 188889088 x 2^23 gives
    // 4739371324508471296.
    EXPECT_EQ(junkItemIdentifier(QStringLiteral("native:16777232:native:40251"), 4096, newYear),
              QStringLiteral("native:16777232:native:40251|4096|4739371324508471296"));
    // Any change of the time stamp changes the identifier.
    EXPECT_NE(junkItemIdentifier(QStringLiteral("k"), 1, newYear),
              junkItemIdentifier(QStringLiteral("k"), 1, {1'704'067'200, 1000}));
}

} // namespace
} // namespace corvane
