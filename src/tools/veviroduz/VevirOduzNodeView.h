#pragma once

#include "tools/veviroduz/VevirOduzNodeFlags.h"
#include "tools/veviroduz/VevirOduzNodeID.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// One node decoded for the screens; made only for the nodes being shown.
struct VevirOduzNodeView {
    VevirOduzNodeID id;
    std::optional<VevirOduzNodeID> parentID; // none for the root
    QString displayName;
    qint64 allocatedBytes = 0; // the record's, held to the largest qint64
    qint64 descendantDirectoryCount = 0;
    VevirOduzNodeFlags flags;

    bool operator==(const VevirOduzNodeView&) const = default;
};

} // namespace corvane
