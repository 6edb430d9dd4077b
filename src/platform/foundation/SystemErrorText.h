#pragma once

#include <QString>

namespace corvane {

// The C library's text for an errno value ("No such file or directory"), safe on any thread
// and never localised; "Unknown error <n>" for a value it does not know.
QString systemErrorText(int code);

} // namespace corvane
