/*
 * Stores a scan date and a byte figure in a settings file, then checks the line of text that
 * lastScanSummary builds from the two keys. The stored date equals the clock value passed in, so
 * the age part reads "just now" in each case and only the figure varies. Every case opens its own
 * directory and settings, so nothing stored carries over.
 */
#include "ui/LastScanSummary.h"
#include "platform/foundation/UserDefaults.h"
#include "support/QStringPrinting.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>
#include <QTimeZone>
#include <QVariant>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// The figure is a QVariant so that a case can hold text as well as a number. The name becomes part
// of the test's name, so it must be unique and free of spaces.
struct StoredFigureCase {
    const char* name;
    QVariant stored;
    const char* expected;
};

class LastScanSummaryTest : public testing::TestWithParam<StoredFigureCase> {};

// The settings file is the user's to edit: a figure no scan can have never reads as a size.
TEST_P(LastScanSummaryTest, AStoredFigureNoScanCanHaveReadsAsNoneOrTheLimit)
{
    const StoredFigureCase& c = GetParam();
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    const QTimeZone utc = QTimeZone::utc();
    const QDateTime now(QDate(2026, 12, 30), QTime(8, 0), utc);
    defaults.setValue(QStringLiteral("tool.lastScan.date"), now);
    defaults.setValue(QStringLiteral("tool.lastScan.bytes"), c.stored);
    EXPECT_EQ(lastScanSummary(defaults, QStringLiteral("tool.lastScan.date"), QStringLiteral("tool.lastScan.bytes"),
                              now, utc),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Figures, LastScanSummaryTest,
    testing::Values(StoredFigureCase{"AScansFigure", QVariant(8'900'000.0), "8.9 MB · just now"},
                    StoredFigureCase{"Negative", QVariant(-5.0), "Zero KB · just now"},
                    StoredFigureCase{"NegativeBeyondTheRange", QVariant(-1e30), "Zero KB · just now"},
                    StoredFigureCase{"NotANumber", QVariant(std::numeric_limits<double>::quiet_NaN()),
                                     "Zero KB · just now"},
                    StoredFigureCase{"Text", QVariant(QStringLiteral("lots")), "Zero KB · just now"}),
    [](const testing::TestParamInfo<StoredFigureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane
