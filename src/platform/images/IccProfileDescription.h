#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace corvane {

// The name of an ICC colour profile: its 'desc' tag, an ASCII text (version 2 profiles) or a
// multi-localized Unicode text (version 4; the en-US entry, else the first). None when the
// profile has no such tag or is malformed; every offset is checked against the profile's bytes.
std::optional<QString> iccProfileDescription(QByteArrayView profile);

} // namespace corvane
