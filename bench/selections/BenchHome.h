#pragma once

#include "platform/foundation/AppPaths.h"

#include <QString>
#include <QTemporaryDir>

namespace corvane::bench {

// A throw-away home folder for one run of the benchmark, with its own defaults file.
class BenchHome {
public:
    BenchHome();

    bool isValid() const { return dir_.isValid(); }
    QString root() const { return dir_.path(); }
    QString home() const { return dir_.filePath(QStringLiteral("home")); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // The application's folders, all inside this home's throw-away folder.
    AppPaths appPaths() const;
    // Creates an empty file at `path` (and its folders), so that checks of what is still there
    // find it.
    static void plantFile(const QString& path);

private:
    QTemporaryDir dir_;
};

} // namespace corvane::bench
