#include "platform/images/EmbeddedMetadata.h"
#include "platform/images/ImageSource.h"
#include "platform/images/MetadataFailureMemory.h"
#include "platform/images/PngMetadataBounds.h"

#include "support/AllocationWatch.h"
#include "support/HostilePictures.h"
#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

TEST(EmbeddedMetadataTest, WhatAPngsMetadataWouldInflateIsMeasuredBeforeAnyReaderInflatesIt)
{
    TemporaryDirectory directory;
    const QString profiled =
        test::writeImageFile(directory.filePath(QStringLiteral("profiled.png")), test::colorQuadrants(8, 8), "png", 100,
                             {{QStringLiteral("Software"), QStringLiteral("Shotwell")}});
    test::embedIccProfile(profiled, test::iccProfileNamed(QStringLiteral("Display P3"), true));
    QFile file(profiled);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These bytes serve as a row of their own and as the picture into which the long text chunk is
    // spliced below.
    const QByteArray sound = file.readAll();
    // The chunk holds a keyword, a zero byte and 2 MiB of text. In the last row it is spliced in
    // after the first 33 bytes: 8 of signature and 25 of IHDR, which is 4 for the length, 4 for
    // the type, 13 of data and 4 for the checksum. PNG requires IHDR to come first, so the text
    // cannot go before it. sliced(8) drops the second signature.
    const QByteArray longText =
        test::pngOfChunks({{"tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(2 << 20, 'a')}});
    // Small and large variants of the same chunk type stand together, so a guard that refused a
    // type outright would fail as surely as one that let everything through. The compressed rows
    // have small files, so the file size alone cannot give them away.
    const struct {
        const char* name;
        QByteArray bytes;
        bool read; // within the bounds
    } cases[] = {
        {"a profile and a text chunk", sound, true},
        {"64 text chunks", test::pngWithTextChunks(64), true},
        {"a profile inflating to 64 MiB", test::pngWithProfileInflatingTo(64 << 20), false},
        {"10,000 text chunks", test::pngWithTextChunks(10'000), false},
        {"a compressed text chunk inflating to 16 KiB", test::pngWithCompressedTextChunks(1, 16 << 10), true},
        {"compressed text inflating to 8 MiB", test::pngWithCompressedTextChunks(8, 1 << 20), false},
        {"international text inflating to 8 MiB", test::pngWithCompressedTextChunks(1, 8 << 20, true), false},
        {"international text inflating to 16 KiB", test::pngWithCompressedTextChunks(1, 16 << 10, true), true},
        {"a text chunk of 2 MiB", sound.first(8 + 25) + longText.sliced(8) + sound.sliced(8 + 25), false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const QString path = directory.writeFile(QStringLiteral("picture.png"), example.bytes);
        const std::unique_ptr<ImageSource> source = ImageSource::open(path);
        ASSERT_NE(source, nullptr);
        ImageProperties properties;
        {
            // The limit is 4 MiB plus twice the file, so a small file whose profile inflates to 64
            // MiB would break it at once if something inflated it. The row with 2 MiB of plain
            // text gets a little over 8 MiB, as its bytes really are in the file.
            const test::AllocationWatch watch;
            properties = source->properties();
            EXPECT_LE(watch.peakHeld(), 4 * 1024 * 1024 + 2 * example.bytes.size());
        }
        // Only the first row carries these names; comparing the bytes picks it out without another
        // field in the table.
        if (example.bytes == sound) {
            EXPECT_EQ(properties.profileName, QStringLiteral("Display P3"));
            EXPECT_EQ(properties.pngSoftware, QStringLiteral("Shotwell"));
        }
        // The bounds are also asked directly, because properties() alone would not show whether
        // metadata was refused or was just absent.
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        EXPECT_EQ(pngMetadataWithinReadingBounds(descriptor, example.bytes.size()), example.read);
        ::close(descriptor);
        // The picture itself stays as readable as its metadata is not.
        EXPECT_FALSE(source->decodeFitting(64).isNull());
    }
}

TEST(EmbeddedMetadataTest, AFileWhoseMetadataFailedIsNotReadAgainUntilItChanges)
{
    TemporaryDirectory directory;
    const QString failing = directory.writeFile(QStringLiteral("failing.png"), "fails");
    const QString sound = directory.writeFile(QStringLiteral("sound.png"), "reads");
    std::atomic<int> reads{0};
    // Stands in for the real metadata reader: contents beginning with "reads" succeed and others
    // fail, so the files need not be real PNGs. The counter shows whether the memory called the
    // reader or answered by itself.
    const MetadataFailureMemory::Reader counting = [&reads](int descriptor, qint64 size,
                                                            MetadataContainer) -> std::optional<EmbeddedMetadata> {
        ++reads;
        QByteArray bytes(qsizetype(size), '\0');
        if (::pread(descriptor, bytes.data(), size_t(size), 0) != size || !bytes.startsWith("reads"))
            return std::nullopt;
        return EmbeddedMetadata{};
    };
    MetadataFailureMemory memory(counting);
    // Returns whether metadata was read and how often the reader ran for this one call, so (false,
    // 0) means a remembered failure and (false, 1) a fresh attempt. The file is opened anew each
    // time, so the memory has to recognise it across different descriptors.
    const auto readOnce = [&](const QString& path, MetadataFailureMemory& within) {
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(descriptor, 0);
        const int before = reads.load();
        const bool read = within.read(descriptor, MetadataContainer::png).has_value();
        ::close(descriptor);
        return std::pair{read, reads.load() - before};
    };

    EXPECT_EQ(readOnce(failing, memory), std::pair(false, 1));
    EXPECT_EQ(readOnce(failing, memory), std::pair(false, 0)) << "the failure is remembered";
    // Only failures are remembered: a file that reads is read each time.
    EXPECT_EQ(readOnce(sound, memory), std::pair(true, 1));
    EXPECT_EQ(readOnce(sound, memory), std::pair(true, 1));

    // Changed, by its modification time or its size, the file is read again.
    const struct timespec times[2] = {{1'000'000, 0}, {2'000'000, 0}};
    // Element 0 of the array is the access time and element 1 the modification time. The contents
    // stay "fails", so the reader runs once more, fails again, and the new failure is remembered
    // in turn.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(failing).constData(), times, 0), 0);
    EXPECT_EQ(readOnce(failing, memory), std::pair(false, 1));
    EXPECT_EQ(readOnce(failing, memory), std::pair(false, 0));
    directory.writeFile(QStringLiteral("failing.png"), "reads now");
    // Writing changed the modification time, so it is set back to the remembered value. What
    // differs to the eye of that check is then the size, which went from 5 bytes for "fails" to 9
    // for "reads now".
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(failing).constData(), times, 0), 0);
    EXPECT_EQ(readOnce(failing, memory), std::pair(true, 1));

    // Past its capacity the memory keeps no more, and such a file is read again.
    const QString other = directory.writeFile(QStringLiteral("other.png"), "fails too");
    // With a capacity of 0 there is no room for even one failure, so both calls below reach the
    // reader. A full memory costs repeated work but must not change the answer.
    MetadataFailureMemory full(counting, 0);
    EXPECT_EQ(readOnce(other, full), std::pair(false, 1));
    EXPECT_EQ(readOnce(other, full), std::pair(false, 1));
}

} // namespace
} // namespace corvane
