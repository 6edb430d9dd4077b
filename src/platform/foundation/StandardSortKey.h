#pragma once

#include <QCollatorSortKey>
#include <QString>

namespace corvane {

// A text's place in the standard name order, worked out once: comparing two keys gives what
// standardCompare gives for their texts, so a long list is sorted without collating each pair.
class StandardSortKey {
public:
    explicit StandardSortKey(const QString& text);

    int compare(const StandardSortKey& other) const;
    bool operator<(const StandardSortKey& other) const { return compare(other) < 0; }

private:
    QCollatorSortKey key_;
    QString text_;
};

} // namespace corvane
