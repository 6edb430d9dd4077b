#pragma once

#include "disk/NativeTreeSizer.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

class QUrl;

namespace corvane {

class VevirOduzDirectoryReading;
struct VevirOduzItem;

// Tells, right before a ticked item is deleted for good, whether it still looks as it did when
// the map was made; anything that cannot be established counts as a change. Holds no state of
// its own and may be used from any thread; each call reads the disk itself.
class SpaceMapChangeCheck {
public:
    SpaceMapChangeCheck(std::shared_ptr<const VevirOduzDirectoryReading> directoryReader, NativeTreeSizer treeSizer);

    // None when the item at `url` is unchanged, else the sentence that follows its name. A folder
    // is compared with `mappedAt`; anything else with the size and date it was listed with.
    // Never throws: a stop request during a folder's walk counts as a change.
    std::optional<QString> changeReason(const QUrl& url, const VevirOduzItem& item,
                                        const std::optional<QDateTime>& mappedAt, std::stop_token stop = {}) const;

    static QString changedSentence();

private:
    bool folderChanged(const QByteArray& path, const QDateTime& mappedAt, std::stop_token stop) const;
    bool entryChanged(const QString& path, const VevirOduzItem& item) const;

    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    NativeTreeSizer treeSizer_;
};

} // namespace corvane
