#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

namespace corvane {

// The canonical text of a UUID everywhere it is stored: upper-case, hyphenated, no braces.
QString uuidText(const QUuid& uuid);

// Reads the 36-character hyphenated form in either case; braces or any other shape give none.
std::optional<QUuid> uuidFromText(QStringView text);

} // namespace corvane
