#include "status/CleanupNoticeDetail.h"
#include "status/CleanupResultNotice.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct DetailCase {
    const char* name;
    qint64 itemCount;
    qint64 reclaimedBytes;
    qint64 recoveryVaultBytes;
    qint64 availableBytes;
    const char* expected;
};

class CleanupNoticeDetailTest : public testing::TestWithParam<DetailCase> {};

TEST_P(CleanupNoticeDetailTest, SaysOnlyWhatItHasAFigureFor)
{
    const DetailCase& c = GetParam();
    CleanupResultNotice notice;
    notice.itemCount = c.itemCount;
    notice.reclaimedBytes = c.reclaimedBytes;
    notice.recoveryVaultBytes = c.recoveryVaultBytes;
    notice.availableBytes = c.availableBytes;
    EXPECT_EQ(cleanupNoticeDetail(notice), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Notices, CleanupNoticeDetailTest,
    testing::Values(DetailCase{"Everything", 1'204, 8'900'000, 2'000'000, 81'050'000'000,
                               "1,204 items · 8.9 MB cleared · 2 MB kept in the Recovery Vault · 81.05 GB free"},
                    DetailCase{"OneItem", 1, 4'000, 0, 0, "1 item · 4 KB cleared"},
                    // A clean of what the month's total already held still cleared its bytes.
                    DetailCase{"NoFreeSpaceReading", 140, 97'900'000, 0, 0, "140 items · 97.9 MB cleared"},
                    DetailCase{"NothingKnown", 0, 0, 0, 0, ""}),
    [](const testing::TestParamInfo<DetailCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane
