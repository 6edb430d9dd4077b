#pragma once

#include "disk/VevirOduzDirectoryReading.h"
#include "support/HomeFixture.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace corvane::test {

// The standard reader, except that the listed folders cannot be read (tests run as root, so a
// real unreadable folder cannot be made) and a hook sees every folder listed.
class ScriptedDirectoryReader final : public VevirOduzDirectoryReading {
public:
    ScriptedDirectoryReader();

    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const override;

    QSet<QString> denied;
    std::function<void(const QString& folder)> onListing;

private:
    std::shared_ptr<const VevirOduzDirectoryReading> standard_;
};

// Test texts are written as plain literals.
inline QString text(const char* value)
{
    return QString::fromUtf8(value);
}

// A bundle folder at `path` with a Contents/Info.plist holding the identifier (when not empty)
// and the extra keys.
QString writeBundle(const QString& path, const QString& identifier, const PlistEntries& extra = {});

} // namespace corvane::test
