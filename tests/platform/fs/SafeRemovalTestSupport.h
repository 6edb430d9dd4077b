/*
 * Builds and inspects the files, folders and links that the tests swap around. Tests name things
 * by a path relative to the root, which is joined to the temporary folder's path and passed to
 * system calls or Qt. Creating and moving throw when a system call fails, so a broken setup does
 * not pass for a result, while the readers return a plain value that an expectation can compare.
 */
#pragma once

// A small tree under a temporary folder for the safe-removal tests, with the paths as bytes.

#include "FsFixture.h"
#include "platform/fs/FileIdentity.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::test {

class RemovalTree {
public:
    std::string root() const { return bytesPath(directory_); }
    std::string path(const std::string& relative) const { return root() + "/" + relative; }

    std::string file(const std::string& relative, const std::string& contents = "data") const
    {
        const QString written =
            directory_.writeFile(QString::fromStdString(relative), QByteArray::fromStdString(contents));
        return QFile::encodeName(written).toStdString();
    }
    std::string folder(const std::string& relative) const
    {
        return QFile::encodeName(directory_.makeDirectory(QString::fromStdString(relative))).toStdString();
    }
    // The target is stored as given and resolved from the link's own folder: "../target" in
    // "root/link" leads to "target" directly below the tree's root. It need not exist.
    void link(const std::string& relative, const std::string& target) const
    {
        if (::symlink(target.c_str(), path(relative).c_str()) != 0)
            throw std::runtime_error("symlink " + relative);
    }
    // As with any POSIX rename, an existing file at the destination is replaced without an error.
    void rename(const std::string& from, const std::string& to) const
    {
        if (::rename(path(from).c_str(), path(to).c_str()) != 0)
            throw std::runtime_error("rename " + from);
    }

    // Looks at the entry itself, so a link whose target is gone still counts as existing.
    bool exists(const std::string& relative) const
    {
        struct stat info {};
        return ::lstat(path(relative).c_str(), &info) == 0;
    }
    FileIdentity identity(const std::string& relative) const
    {
        const struct stat info = lstatOf(path(relative));
        return FileIdentity{info.st_dev, info.st_ino};
    }
    std::string contents(const std::string& relative) const
    {
        QFile file(QFile::decodeName(path(relative).c_str()));
        // The marker makes a comparison of contents fail visibly when the file is gone. Links on
        // the path are followed here.
        if (!file.open(QIODevice::ReadOnly))
            return "<unreadable>";
        return file.readAll().toStdString();
    }
    // Names in a folder that start with the given prefix: leftovers of a staged removal.
    std::vector<std::string> namesStartingWith(const std::string& folder, const std::string& prefix) const
    {
        std::vector<std::string> names;
        DIR* directory = ::opendir(folder.empty() ? root().c_str() : path(folder).c_str());
        // A folder that cannot be opened gives the same empty list as one without matches.
        if (directory == nullptr)
            return names;
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            // Searching backwards from position 0 can match at the start alone, which makes this a
            // prefix test.
            if (name.rfind(prefix, 0) == 0)
                names.push_back(name);
        }
        ::closedir(directory);
        return names;
    }

private:
    TemporaryDirectory directory_;
};

// Splits at each slash and keeps empty parts, since tests need to pass them on: "a//b" gives "a",
// "", "b", and "a/" gives "a", "". An empty string gives one empty part, not an empty list.
inline std::vector<std::string> components(const std::string& relative)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The "<=" lets a trailing slash yield its last empty part: for "a/" the second round starts
    // at 2, which equals the size.
    while (start <= relative.size()) {
        const std::size_t slash = relative.find('/', start);
        const std::size_t end = slash == std::string::npos ? relative.size() : slash;
        parts.push_back(relative.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

} // namespace corvane::test
