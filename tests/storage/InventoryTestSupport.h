/*
 * Builds inventory records and directory nodes from a session, a path and a size, and gives tests
 * short things to compare: path lists, readable failure output and the text of a caught error. The
 * builders fill the other fields they set with fixed values, so a test states just what it varies.
 * A cleanup candidate is made by passing a finished record through a second builder, which changes
 * a copy.
 */
#pragma once

#include "platform/foundation/AppError.h"
#include "storage/FileInventoryRecord.h"
#include "storage/InventoryScanSession.h"
#include "storage/StorageDirectoryNode.h"
#include "support/QStringPrinting.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <typeinfo>

namespace corvane {

// GoogleTest finds this through argument-dependent lookup, so it belongs in the namespace of the
// record type and not in the nested test namespace.
inline void PrintTo(const FileInventoryRecord& record, std::ostream* out)
{
    *out << "record " << record.id.toStdString() << " (" << record.relativePath.toStdString() << ", "
         << record.allocatedSize << " bytes)";
}

namespace test {

inline QDateTime at(qint64 secondsSince1970)
{
    return QDateTime::fromSecsSinceEpoch(secondsSince1970, Qt::UTC);
}

// A file of a session, named by its path; the id is the session's text, ":" and the path.
inline FileInventoryRecord record(const QUuid& session, const QString& relativePath, qint64 allocatedSize,
                                  const QString& category = QStringLiteral("Other files"))
{
    FileInventoryRecord record;
    // The same session and path give the same id, so a test that needs two records at one path has
    // to alter the id itself.
    record.id = session.toString(QUuid::WithoutBraces).toUpper() + QLatin1Char(':') + relativePath;
    record.scanIdentifier = session;
    record.displayName = relativePath.section(QLatin1Char('/'), -1);
    record.authorizedRootIdentifier = QUuid(QStringLiteral("{0F0E0D0C-0B0A-0908-0706-050403020100}"));
    record.relativePath = relativePath;
    record.logicalSize = allocatedSize;
    record.allocatedSize = allocatedSize;
    record.category = category;
    record.cloudState = QStringLiteral("local");
    record.cleanupRisk = QStringLiteral("unknown");
    record.cleanupConfidence = 0;
    record.recoverability = QStringLiteral("notApplicable");
    return record;
}

inline FileInventoryRecord candidate(FileInventoryRecord record)
{
    record.cleanupRisk = QStringLiteral("low");
    record.cleanupRuleIdentifier = QStringLiteral("rule.caches");
    record.cleanupConfidence = 1.0;
    record.recoverability = QStringLiteral("planned");
    return record;
}

inline StorageDirectoryNode node(const QUuid& session, const QString& relativePath, qint64 allocatedSize = 0)
{
    StorageDirectoryNode node;
    node.scanIdentifier = session;
    node.relativePath = relativePath;
    // The root, whose path is empty, keeps the field's default. A top-level "a" gets an empty
    // parent, meaning the root, and "a/b" gets "a".
    if (!relativePath.isEmpty())
        node.parentRelativePath =
            relativePath.contains(QLatin1Char('/')) ? relativePath.section(QLatin1Char('/'), 0, -2) : QString();
    node.displayName = relativePath.isEmpty() ? QStringLiteral("Root") : relativePath.section(QLatin1Char('/'), -1);
    node.allocatedSize = allocatedSize;
    node.logicalSize = allocatedSize;
    return node;
}

inline QStringList pathsOf(const QList<FileInventoryRecord>& records)
{
    QStringList paths;
    for (const FileInventoryRecord& record : records)
        paths.append(record.relativePath);
    return paths;
}

inline QStringList pathsOf(const QList<StorageDirectoryNode>& nodes)
{
    QStringList paths;
    for (const StorageDirectoryNode& node : nodes)
        paths.append(node.relativePath);
    return paths;
}

// Runs body and returns the description of the error of type E that it threw; fails the test
// when it threw nothing or something else.
template <typename E>
QString expectError(const std::function<void()>& body)
{
    // Handlers are tried in order, so E comes before AppError, which would otherwise take an E
    // derived from it.
    try {
        body();
    } catch (const E& error) {
        return error.description();
    } catch (const AppError& other) {
        ADD_FAILURE() << "expected " << typeid(E).name() << ", got: " << other.description().toStdString();
        return {};
    }
    ADD_FAILURE() << "expected " << typeid(E).name() << ", nothing was thrown";
    return {};
}

} // namespace test
} // namespace corvane
