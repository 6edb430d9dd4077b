#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The C library's text for an errno value ("No such file or directory"), safe on any thread
// and never localised; "Unknown error <n>" for a value it does not know.
QString systemErrorText(int code);
// The same text, or none for a value the C library does not know.
std::optional<QString> knownSystemErrorText(int code);

} // namespace corvane
