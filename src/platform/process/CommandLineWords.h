#pragma once

#include <QStringList>
#include <QStringView>

namespace corvane {

// The words of a command line as desktop entries and service units write them: separated by
// blanks, a word or part of one quoted with '"' or '\'', and a backslash taking the next
// character as it is (outside quotes and inside double quotes). An unclosed quote runs to the
// end. Nothing is run and nothing is expanded.
QStringList splitCommandLine(QStringView line);

} // namespace corvane
