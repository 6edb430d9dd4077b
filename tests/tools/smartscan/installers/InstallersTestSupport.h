#pragma once

#include "tools/smartscan/trashfinds/InstallerFile.h"

#include <QDateTime>
#include <QFuture>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>

namespace corvane::test {

inline constexpr int installersWaitMs = 10000;

// The home folder the rows are listed under; nothing is read there.
inline QString installersHome()
{
    return QStringLiteral("/Users/tester");
}

// The moment the rows' arrival phrases are measured from.
inline QDateTime installersNow()
{
    return QDateTime(QDate(2025, 6, 10), QTime(12, 0), QTimeZone::utc());
}

// An installer below the home folder that arrived three days before installersNow().
inline InstallerFile installer(const QString& relative, qint64 bytes, std::optional<QString> app = std::nullopt,
                               int copies = 1)
{
    InstallerFile file;
    file.find.id = relative;
    file.find.url = installersHome() + QLatin1Char('/') + relative;
    file.find.group = TrashFindGroup::installer;
    file.find.ruleIdentifier = QStringLiteral("trash.installers");
    file.find.bytes = bytes;
    file.find.modified = installersNow().addDays(-3);
    file.installedApp = std::move(app);
    file.copies = copies;
    return file;
}

// Waits for a removal, which finishes through the event loop.
inline ::testing::AssertionResult finishes(QFuture<void> removal)
{
    if (QTest::qWaitFor([&] { return removal.isFinished(); }, installersWaitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the removal did not finish";
}

} // namespace corvane::test
