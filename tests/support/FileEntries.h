#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

#include <sys/types.h>

namespace corvane::test {

// Entries a test puts where a file of the application's own should be, and what it checks
// of the files the application makes.

// Entries that must never be read through or waited on.
enum class OddEntry {
    fifo, // nobody ever writes into it: opening it for reading would wait forever
    linkToDevice, // a link to /dev/zero: reading through it would never end
};

const char* describe(OddEntry entry);

// Puts the entry at `path`; throws std::runtime_error when it cannot.
void placeOddEntry(OddEntry entry, const QString& path);

// A link at `path` to `target`; throws std::runtime_error when it cannot.
void placeLink(const QString& path, const QString& target);

// Every entry below `folder`, relative to it and sorted, folders ending in "/"; links are listed,
// never followed. Comparing two listings shows what a removal took and what it left.
QStringList entriesBelow(const QString& folder);
// The entries one a line, so that a failed comparison shows which differ.
std::string listing(const QStringList& entries);

// The file's bytes, or "<unreadable>" when it cannot be opened (so a lost file never reads as an
// empty one).
QByteArray fileContents(const QString& path);

// The file's permission bits (lstat), or -1 when there is nothing at the path.
int permissionsOf(const QString& path);

// Sets the process's file-creation mask for a scope: with 022, anything made without a mode of
// its own would be readable by others.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

} // namespace corvane::test
