// What picture bombs cost the Similar Photos scan: for each kind, 16 files in a folder of their
// own, scanned twice (the second time a rescan, the fingerprint cache warm) in a fresh process,
// whose peak resident set is taken from the system when it ends. The kinds: sound 4 by 4 PNGs
// (what the process costs anyway), a profile inflating to 1 GiB, 10,000 text chunks, a header
// declaring 10^6 by 10^6 pixels, and an ICO named as a PNG holding a 1.69 GB text chunk.
//   corvane-bench-picture-bombs
// Prints one line a kind, "kind=<k> files=16 file_bytes=<n> photos=<n> peak_rss_kb=<n>". The
// files are made in a child process too: a process started from another counts the resident
// set its parent had as its own.
//   corvane-bench-picture-bombs --make <folder>   (a child: the files of every kind)
//   corvane-bench-picture-bombs --scan <folder>   (a child: one kind's folder, twice)

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/BulkMetadataTreeWalker.h"
#include "disk/FallbackDirectoryReader.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "tools/photos/PhotoCandidatePreparationService.h"
#include "tools/photos/SimilarPhotosService.h"

#include "support/HostilePictures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <cstring>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int bombsPerKind = 16;

int scanTwice(const char* folder)
{
    const std::unique_ptr<corvane::ContentFingerprintCache> cache = corvane::ContentFingerprintCache::inMemory();
    corvane::SimilarPhotosService detection(*cache);
    corvane::PhotoCandidatePreparationService preparation(
        corvane::BulkMetadataTreeWalker(corvane::makeStandardDirectoryReader()));
    const corvane::AuthorizedScanRoot root =
        corvane::makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Benchmark"),
                                     QDir(QFile::decodeName(folder)).absolutePath(), QDateTime::currentDateTimeUtc());
    std::size_t photos = 0;
    for (int pass = 0; pass < 2; ++pass) {
        corvane::PhotoCandidatePreparationService::Preparation prepared = preparation.prepareCandidates({root}, {});
        photos = prepared.candidates.size();
        (void)detection.detectGroups(std::move(prepared.candidates), 4, {});
    }
    std::printf("%zu\n", photos);
    return 0;
}

bool writeKind(const QString& folder, const QByteArray& bytes)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int index = 0; index < bombsPerKind; ++index) {
        QFile file(folder + QStringLiteral("/picture-%1.png").arg(index));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

struct BombKind {
    const char* kind;
    QByteArray (*bytes)();
};

const BombKind bombKinds[] = {
    // Bytes after the end chunk make the small ones large enough to be photo candidates.
    {"sound", [] { return corvane::test::pngDeclaring(4, 4) + QByteArray(4096, '\0'); }},
    {"profile-inflating-to-1GiB", [] { return corvane::test::pngWithProfileInflatingTo(qint64(1) << 30); }},
    {"10000-text-chunks", [] { return corvane::test::pngWithTextChunks(10'000); }},
    {"10000-text-chunks-of-1KiB", [] { return corvane::test::pngWithTextChunks(10'000, 1024); }},
    {"header-of-10^6-by-10^6",
     [] { return corvane::test::pngDeclaring(1'000'000, 1'000'000) + QByteArray(4096, '\0'); }},
    {"ico-holding-a-1.69GB-text-chunk", [] { return corvane::test::pngWithHugeTextChunkInIco(); }},
};

int makeBombs(const char* root)
{
    for (const BombKind& kind : bombKinds) {
        const QByteArray bytes = kind.bytes();
        if (!writeKind(QFile::decodeName(root) + QLatin1Char('/') + QString::fromLatin1(kind.kind), bytes)) {
            std::fprintf(stderr, "cannot write the %s files\n", kind.kind);
            return 1;
        }
    }
    return 0;
}

// Runs this program with `mode` on the folder; the child's peak resident set in KiB, what it
// printed kept in `printed`.
long runChild(const char* program, const char* mode, const QString& folder, QByteArray& printed)
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const QByteArray path = QFile::encodeName(folder);
    char* arguments[] = {const_cast<char*>(program), const_cast<char*>(mode), const_cast<char*>(path.constData()),
                         nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return -1;
    }
    char buffer[64];
    ssize_t got = 0;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0)
        printed.append(buffer, qsizetype(got));
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    printed = printed.trimmed();
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--scan") == 0)
        return scanTwice(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0)
        return makeBombs(argv[2]);
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        return 2;
    }
    const QTemporaryDir root;
    QByteArray printed;
    if (!root.isValid() || runChild(argv[0], "--make", root.path(), printed) < 0) {
        std::fprintf(stderr, "cannot make the files\n");
        return 1;
    }
    for (const BombKind& kind : bombKinds) {
        const QString folder = root.filePath(QString::fromLatin1(kind.kind));
        QByteArray photos;
        const long peak = runChild(argv[0], "--scan", folder, photos);
        if (peak < 0) {
            std::fprintf(stderr, "the scan of the %s files failed\n", kind.kind);
            return 1;
        }
        std::printf("kind=%s files=%d file_bytes=%lld photos=%s peak_rss_kb=%ld\n", kind.kind, bombsPerKind,
                    static_cast<long long>(QFileInfo(folder + QStringLiteral("/picture-0.png")).size()),
                    photos.constData(), peak);
    }
    return 0;
}
