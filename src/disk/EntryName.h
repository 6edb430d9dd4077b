#pragma once

#include <QByteArray>

#include <cstddef>
#include <string_view>

class QString;

namespace corvane {

// The bytes of one directory entry's name, kept as the file system gave them until
// shown. Names of one listing share a single block, so listing a directory does
// not allocate once per entry; copies share the block too.
class EntryName {
public:
    EntryName() = default;
    EntryName(const char* bytes); // implicit: names are often written as literals
    explicit EntryName(QByteArray bytes);
    EntryName(QByteArray block, qsizetype offset, qsizetype size);

    std::string_view bytes() const { return {block_.constData() + offset_, static_cast<std::size_t>(size_)}; }
    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    bool startsWithDot() const { return size_ > 0 && block_.constData()[offset_] == '.'; }

    QByteArray toByteArray() const;
    QString toString() const; // UTF-8; invalid sequences become U+FFFD: for showing
    QString toPathText() const; // every byte kept (pathText): for paths that name the entry again

    bool operator==(const EntryName& other) const { return bytes() == other.bytes(); }

private:
    QByteArray block_;
    qsizetype offset_ = 0;
    qsizetype size_ = 0;
};

} // namespace corvane
