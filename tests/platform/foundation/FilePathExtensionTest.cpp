/*
 * Checks that filePathExtension looks at the last path component alone: a leading dot, a dot in a
 * parent folder or a dot at the end gives no extension, and a closing slash is ignored.
 */
#include "platform/foundation/FilePathExtension.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(FilePathExtensionTest, IsWhatFollowsTheLastDotOfTheName)
{
    struct Case {
        const char* path;
        const char* extension;
    };
    const Case cases[] = {
        {"/a/photo.JPEG", "JPEG"}, {"/a/archive.tar.gz", "gz"}, {"/a/.profile", ""},
        {"/a/v1.2/notes", ""},     {"/a/trailing.", ""},        {"/a/Bundle.app/", "app"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filePathExtension(QString::fromLatin1(c.path)), QString::fromLatin1(c.extension)) << c.path;
}

} // namespace
} // namespace corvane
