/*
 * Checks how a Maven version folder is judged to be wholly downloaded. The fixture writes folders
 * below a temporary directory, and accepted() hands their listing and path to the check; the
 * remaining tests feed the key parser, the name test and the entry conversion directly. A file
 * passes either as bookkeeping or as an artifact that _remote.repositories ties to a remote
 * repository, and one entry that is neither is enough to refuse the folder.
 */
#include "tools/developercleanup/MavenLocalRepository.h"

#include "disk/VevirOduzDirectoryEntry.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace corvane {
namespace {

namespace Maven = MavenLocalRepository;
using Kind = Maven::Entry::Kind;

class MavenVersionFolderTest : public testing::Test {
protected:
    // A version folder with a jar, a pom and their checksums, and the given bookkeeping.
    QString versionFolder(const QByteArray& remoteRepositories, const QStringList& moreFiles = {})
    {
        // The counter gives each call its own folder, g/a/1.1, then g/a/1.2, so files of one case
        // cannot leak into the next.
        const QString folder = temporary.makeDirectory(QStringLiteral("g/a/1.%1").arg(++count));
        for (const QString& name : QStringList{QStringLiteral("a-1.jar"), QStringLiteral("a-1.pom"),
                                               QStringLiteral("a-1.jar.sha1"), QStringLiteral("a-1.pom.sha1")}
                 + moreFiles)
            writeFile(folder + u'/' + name, "x");
        // A null array means no bookkeeping file at all; an empty but non-null one would still
        // create an empty file.
        if (!remoteRepositories.isNull())
            writeFile(folder + QStringLiteral("/_remote.repositories"), remoteRepositories);
        return folder;
    }

    static void writeFile(const QString& path, const QByteArray& contents)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    static bool accepted(const QString& folder)
    {
        return Maven::isDownloadedArtifactFolder(Maven::entries(folder), folder);
    }

    test::TemporaryDirectory temporary;
    int count = 0;
};

TEST_F(MavenVersionFolderTest, AcceptsOnlyFoldersWhoseEveryArtifactWasDownloaded)
{
    const QByteArray both = "#NOTE: written by Maven\na-1.jar>central=\na-1.pom>central=\n";
    EXPECT_TRUE(accepted(versionFolder(both)));
    EXPECT_TRUE(accepted(versionFolder(both, {QStringLiteral("maven-metadata-central.xml")})));
    // With nothing between > and =, the line names no remote repository and marks the jar as
    // local. In the next case the jar has both a remote and a local line, and the local one wins.
    EXPECT_FALSE(accepted(versionFolder("a-1.jar>=\na-1.pom>central=\n")));
    EXPECT_FALSE(accepted(versionFolder(both + "a-1.jar>=\n")));
    // The local metadata file is recognised whatever its case. In the case after it, one sources
    // jar that no line mentions is enough to refuse the folder.
    EXPECT_FALSE(accepted(versionFolder(both, {QStringLiteral("Maven-Metadata-LOCAL.xml")})));
    EXPECT_FALSE(accepted(versionFolder(both, {QStringLiteral("a-1-sources.jar")})));
    EXPECT_FALSE(accepted(versionFolder(QByteArray())));

    const QString withFolder = versionFolder(both);
    QDir(withFolder).mkdir(QStringLiteral("sub"));
    EXPECT_FALSE(accepted(withFolder));

    const QString withLink = versionFolder(both);
    // The target is relative, so the link resolves to the accepted jar beside it. The folder is
    // refused all the same, because an entry has to be a plain file.
    ASSERT_EQ(::symlink("a-1.jar", QFile::encodeName(withLink + QStringLiteral("/link.jar")).constData()), 0);
    EXPECT_FALSE(accepted(withLink));

    // Bookkeeping only.
    const QString onlyBookkeeping = temporary.makeDirectory(QStringLiteral("g/b/1"));
    writeFile(onlyBookkeeping + QStringLiteral("/_remote.repositories"), "");
    writeFile(onlyBookkeeping + QStringLiteral("/x.pom.lastUpdated"), "");
    writeFile(onlyBookkeeping + QStringLiteral("/resolver-status.properties"), "");
    EXPECT_TRUE(accepted(onlyBookkeeping));

    // An empty folder is refused although one with nothing but bookkeeping passes, and a missing
    // folder throws instead of looking like an empty one.
    EXPECT_FALSE(accepted(temporary.makeDirectory(QStringLiteral("g/empty/1"))));
    EXPECT_THROW(Maven::entries(temporary.filePath(QStringLiteral("missing"))), std::exception);
}

TEST_F(MavenVersionFolderTest, TheBookkeepingFileIsReadOnlyWhenPlainAndSmall)
{
    const QByteArray both = "a-1.jar>central=\na-1.pom>central=\n";
    const QString linked = versionFolder(QByteArray());
    // The linked text would vouch for both artifacts if it were read, so the refusal below comes
    // from the link and not from the contents.
    writeFile(temporary.filePath(QStringLiteral("elsewhere")), both);
    ASSERT_EQ(::symlink(QFile::encodeName(temporary.filePath(QStringLiteral("elsewhere"))).constData(),
                        QFile::encodeName(linked + QStringLiteral("/_remote.repositories")).constData()),
              0);
    EXPECT_EQ(Maven::remoteRepositoriesText(linked), std::nullopt);
    EXPECT_FALSE(accepted(linked));

    QByteArray largest = both;
    // The padding follows the last newline and so forms one long comment line, which leaves the
    // parsed keys unchanged. At exactly 1,048,576 bytes the file is still read; one byte more and
    // it is not.
    largest.append(QByteArray(1'048'576 - largest.size(), '#'));
    EXPECT_TRUE(accepted(versionFolder(largest)));
    EXPECT_FALSE(accepted(versionFolder(largest + "#")));

    // A byte that is not valid UTF-8 becomes the replacement character; the text is not rejected.
    EXPECT_EQ(Maven::remoteRepositoriesText(versionFolder("a\xff")), QStringLiteral("a\uFFFD"));
}

TEST(MavenRemoteRepositoriesTest, ParsesThePropertiesKeys)
{
    // Covers a colon as separator, CRLF, blanks around the repository name, both comment signs, a
    // key without >, an escaped = inside a file name and a key with no file name. The last line
    // also breaks at U+2028 and U+0085 and ends without a newline.
    const QString text = QStringLiteral(
        "x.jar>central:\r\n"
        "y.jar>  central  =\n"
        "  # z.jar>central=\n"
        "! w.jar>central=\n"
        "nokey=central\n"
        "\n"
        "local.jar>=\n"
        "esc\\=aped.jar>central=\n"
        ">central=\n"
        "\tspaced.jar>central\u2028both.jar>=\u0085both.jar>central=");
    const auto [remote, local] = Maven::parseRemoteRepositories(text);
    EXPECT_EQ(remote,
              (QSet<QString>{QStringLiteral("x.jar"), QStringLiteral("y.jar"), QStringLiteral("esc=aped.jar"),
                             QStringLiteral("spaced.jar"), QStringLiteral("both.jar")}));
    // both.jar lands in both sets: the parser reports what it read, and the folder check decides
    // which set prevails.
    EXPECT_EQ(local, (QSet<QString>{QStringLiteral("local.jar"), QStringLiteral("both.jar")}));
}

TEST(MavenRemoteRepositoriesTest, BookkeepingNames)
{
    for (const char* name : {"_remote.repositories", "resolver-status.properties", "x.pom.lastUpdated",
                             "maven-metadata-central.xml", "a.jar.sha512", "a.jar.asc"})
        EXPECT_TRUE(Maven::isBookkeepingFile(QString::fromUtf8(name))) << name;
    // Suffixes are matched by exact case, and the local metadata file is no bookkeeping, so its
    // presence counts against a folder.
    for (const char* name : {"a.jar", "maven-metadata-local.xml", "x.pom.LASTUPDATED", "a.SHA1"})
        EXPECT_FALSE(Maven::isBookkeepingFile(QString::fromUtf8(name))) << name;
}

TEST(MavenRemoteRepositoriesTest, AReaderEntryWithAnErrorFailsTheFolder)
{
    VevirOduzDirectoryEntry unreadable;
    unreadable.name = EntryName("a.jar");
    unreadable.type = VevirOduzEntryType::file;
    unreadable.errorCode = 13;
    // An entry that carries an error is no longer a file, even though its type says so; clearing
    // the code makes the same entry a file again.
    EXPECT_EQ(Maven::entryOf(unreadable), (Maven::Entry{QStringLiteral("a.jar"), Kind::other}));
    unreadable.errorCode = 0;
    EXPECT_EQ(Maven::entryOf(unreadable).kind, Kind::file);
    unreadable.type = VevirOduzEntryType::symbolicLink;
    EXPECT_EQ(Maven::entryOf(unreadable).kind, Kind::other);
    // The path does not exist, so the refusal has to follow from the link entry in the list and
    // cannot depend on files on disk.
    EXPECT_FALSE(Maven::isDownloadedArtifactFolder(
        {Maven::Entry{QStringLiteral("_remote.repositories"), Kind::file}, Maven::entryOf(unreadable)},
        QStringLiteral("/nonexistent")));
}

} // namespace
} // namespace corvane
