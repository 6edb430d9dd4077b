#pragma once

#include "app/shell/LastScanLedger.h"

#include <QList>

namespace corvane {

class ToolModels;

// The tags whose figure counts what the tool's last scan found on disk, each with how its
// tool's held result reads as a record. App Permissions counts grants, which no removal of
// files takes: it keeps none.
QList<LastScanLedger::Tag> lastScanLedgerTags(ToolModels& tools);

} // namespace corvane
