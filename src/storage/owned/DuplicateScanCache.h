#pragma once

#include <QFile>
#include <QString>

namespace corvane {

// The saved result of the last duplicate scan, "DuplicateFinderResults.json" in the
// Application Support folder. It is part of the rebuildable performance cache, so it may be
// deleted whenever no duplicate scan is running.
class DuplicateScanCache {
public:
    explicit DuplicateScanCache(QString applicationSupport)
        : applicationSupport_(std::move(applicationSupport))
    {
    }

    static QString fileName() { return QStringLiteral("DuplicateFinderResults.json"); }

    QString filePath() const { return applicationSupport_ + QLatin1Char('/') + fileName(); }

    // Deletes the saved result; a missing file or a failed deletion only means there is
    // nothing more to free.
    void clear() const { QFile::remove(filePath()); }

private:
    QString applicationSupport_;
};

} // namespace corvane
