/*
 * Runs a table of extensions through fileKindForExtension and compares the kinds, showing that
 * case is ignored and that the text has to match an extension as a whole.
 */
#include "platform/foundation/LFFileKind.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(LFFileKind, ClassifiesWholeExtensionsInAnyCase)
{
    struct Case {
        const char* extension;
        LFFileKind kind;
    };
    // Nothing is trimmed or split: "tar.gz" is unknown although "gz" is an archive, and a leading
    // dot, a trailing space or a full file name makes the text unknown too.
    const Case cases[] = {
        {"PDF", LFFileKind::pdf},       {"Pdf", LFFileKind::pdf},        {"pdf", LFFileKind::pdf},
        {"JPEG", LFFileKind::image},    {"tar.gz", LFFileKind::unknown}, {".pdf", LFFileKind::unknown},
        {"pdf ", LFFileKind::unknown},  {"", LFFileKind::unknown},       {"gz", LFFileKind::archive},
        {"pkg", LFFileKind::diskImage}, {"svg", LFFileKind::image},      {"raw", LFFileKind::image},
        {"db", LFFileKind::data},       {"sqlite", LFFileKind::data},    {"rtfd", LFFileKind::text},
        {"rtf", LFFileKind::document},  {"ai", LFFileKind::design},      {"xd", LFFileKind::design},
        {"ts", LFFileKind::code},       {"woff2", LFFileKind::font},     {"report.pdf", LFFileKind::unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileKindForExtension(QString::fromLatin1(c.extension)), c.kind) << '"' << c.extension << '"';
}
