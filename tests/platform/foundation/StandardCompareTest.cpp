#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/StandardSortKey.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace corvane;

namespace {

struct CompareCase {
    const char16_t* left;
    const char16_t* right;
    int expected; // sign
};

const CompareCase orderCases[] = {
    {u"file2", u"file10", -1},
    {u"file10", u"file9", 1},
    {u"File2", u"file10", -1}, // numbers win over case
    {u"file9.txt", u"file10.txt", -1},
    {u"x10y2", u"x10y10", -1},
    {u"apple", u"Banana", -1}, // case-insensitive
    {u"Apple", u"apple", -1}, // equal ignoring case: plain order breaks the tie
    {u"apple", u"Apple", 1},
    {u"apple", u"apple", 0},
    {u"", u"a", -1},
    {u"e", u"é", -1}, // accents still count
    {u"é", u"f", -1},
    {u"a", u"ä", -1},
    {u"ä", u"b", -1}, // the fixed rules put ä with a, whatever the machine's language
    {u"Zebra", u"zebra", -1},
};

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

TEST(StandardCompare, OrderTable)
{
    for (const CompareCase& c : orderCases) {
        const QString left = QString::fromUtf16(c.left);
        const QString right = QString::fromUtf16(c.right);
        SCOPED_TRACE((left + QStringLiteral(" vs ") + right).toStdString());
        EXPECT_EQ(sign(standardCompare(left, right)), c.expected);
        EXPECT_EQ(sign(standardCompare(right, left)), -c.expected);
        // Sort keys give the same order, ties included.
        EXPECT_EQ(StandardSortKey(left).compare(StandardSortKey(right)), c.expected);
        EXPECT_EQ(StandardSortKey(right).compare(StandardSortKey(left)), -c.expected);
    }
}

TEST(StandardCompare, SortsLikeAFileBrowser)
{
    QStringList names{QStringLiteral("img12.png"), QStringLiteral("IMG2.png"), QStringLiteral("img1.png"),
                      QStringLiteral("Img2.png"),  QStringLiteral("img2.png"), QStringLiteral("notes")};
    std::sort(names.begin(), names.end(), StandardLess());
    EXPECT_EQ(names,
              QStringList({QStringLiteral("img1.png"), QStringLiteral("IMG2.png"), QStringLiteral("Img2.png"),
                           QStringLiteral("img2.png"), QStringLiteral("img12.png"), QStringLiteral("notes")}));
}

TEST(StandardCompare, DoesNotFollowTheDefaultLocale)
{
    // Swedish puts "ä" after "z"; the order must not change when the default locale does.
    // A new thread builds its comparator after the change, so it would pick the locale up.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    int result = 0;
    std::thread([&result] { result = standardCompare(QStringLiteral("ä"), QStringLiteral("z")); }).join();
    QLocale::setDefault(previous);
    EXPECT_LT(result, 0);
}

TEST(StandardCompare, ThreadsSortAlike)
{
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("%1file%2").arg(i % 2 ? QStringLiteral("A") : QStringLiteral("a")).arg((i * 37) % 101);
    QStringList expected = names;
    std::sort(expected.begin(), expected.end(), StandardLess());

    std::vector<QStringList> results(4, names);
    std::vector<std::thread> threads;
    for (QStringList& result : results)
        threads.emplace_back([&result] { std::sort(result.begin(), result.end(), StandardLess()); });
    for (std::thread& thread : threads)
        thread.join();
    for (const QStringList& result : results)
        EXPECT_EQ(result, expected);
}
