#pragma once

#include "tools/health/SecurityCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

// A protection read by running a system tool.
struct SecurityTool {
    SecurityCheckKind kind = SecurityCheckKind::firewall;
    // Absolute, where the Mac keeps the tool.
    QString path;
    QStringList arguments;

    bool operator==(const SecurityTool&) const = default;
};

// The firewall, FileVault, Gatekeeper and System Integrity Protection tools, in the order they run.
QList<SecurityTool> securityTools();

// Judges what a tool printed, letter case aside: the signs of `good` are looked for before those
// of `needsFix`; anything else, the empty text included, is unreadable. A kind read from a
// property list has no tool and is unreadable too.
SecurityCheck readSecurityToolOutput(SecurityCheckKind kind, const QString& output);

} // namespace corvane
