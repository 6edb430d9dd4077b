#pragma once

class QCollator;
class QString;

namespace corvane {

// The order in which names are shown and stored: digits compare by value ("file2" before
// "file10"), letters without regard to case or width, and strings equal by those rules fall
// back to plain text order, so the result is a total order. The collation rules are fixed
// (English) so the order never depends on the machine's language settings.
// Negative, zero or positive like strcmp; safe to call from any thread.
int standardCompare(const QString& left, const QString& right);

// The calling thread's collator of that order.
const QCollator& standardCollator();

// For std::sort and ordered containers.
struct StandardLess {
    bool operator()(const QString& left, const QString& right) const { return standardCompare(left, right) < 0; }
};

} // namespace corvane
