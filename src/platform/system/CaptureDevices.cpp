/*
 * Finds out whether a camera or microphone is being used from what the kernel shows under /proc,
 * without opening a capture device. For cameras it walks the numbered process folders, then the
 * numbered links in each one's fd folder, and compares link targets with the video device prefix.
 * For microphones it reads the status of each sound card's capture substreams. Both searches stop
 * at the first hit, and folders that cannot be opened count as no use.
 */
#include "platform/system/CaptureDevices.h"

#include "platform/system/KernelFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

namespace corvane {

namespace {

// The whole name must be a positive number: "1234" passes, while "self", "12a" and "0" do not.
bool isNumericEntryName(const char* name)
{
    qint64 value = 0;
    const char* end = name + std::strlen(name);
    const auto [past, error] = std::from_chars(name, end, value);
    return error == std::errc() && past == end && value > 0;
}

// Calls `visit` with the folder's descriptor and each numeric entry of the folder open at
// `descriptor` until it returns true; takes the descriptor over.
template <typename Visit>
bool anyNumericEntry(int descriptor, Visit visit)
{
    // On success the stream owns the descriptor and closedir closes it; on failure it is still
    // ours to close.
    DIR* folder = ::fdopendir(descriptor);
    if (!folder) {
        ::close(descriptor);
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(folder)) {
        // The descriptor handed on lets visit open or read the entry relative to this folder,
        // without building a full path.
        if (isNumericEntryName(entry->d_name) && visit(::dirfd(folder), entry->d_name)) {
            found = true;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

bool holdsVideoDevice(int procDescriptor, const char* processName, const QByteArray& videoPrefix)
{
    const QByteArray fdFolder = QByteArray(processName) + "/fd";
    // Fails for a process that has just ended or whose files this user may not see; the search
    // then goes on with the next one.
    const int descriptor = ::openat(procDescriptor, fdFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    char target[256];
    return anyNumericEntry(descriptor, [&](int fdFolderDescriptor, const char* name) {
        // readlinkat adds no closing NUL and cuts a long target short, so the length is checked
        // before the bytes are compared. "/dev/video0" matches the prefix "/dev/video".
        const ssize_t length = ::readlinkat(fdFolderDescriptor, name, target, sizeof target);
        return length > 0 && std::size_t(length) >= std::size_t(videoPrefix.size())
            && std::memcmp(target, videoPrefix.constData(), std::size_t(videoPrefix.size())) == 0;
    });
}

} // namespace

bool isCameraInUse(const QString& procRoot, const QString& devRoot)
{
    // Device nodes are listed only with QDir::System. Checking here first spares a machine without
    // a camera the walk through all processes.
    if (QDir(devRoot).entryList({QStringLiteral("video*")}, QDir::System | QDir::Files | QDir::Dirs).isEmpty())
        return false;
    const QByteArray videoPrefix = QFile::encodeName(devRoot + QStringLiteral("/video"));
    const int descriptor = ::open(QFile::encodeName(procRoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    return anyNumericEntry(descriptor, [&](int procDescriptor, const char* name) {
        return holdsVideoDevice(procDescriptor, name, videoPrefix);
    });
}

bool isMicrophoneInUse(const QString& procRoot)
{
    const QDir sound(procRoot + QStringLiteral("/asound"));
    const QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::System;
    for (const QString& card : sound.entryList({QStringLiteral("card*")}, folders)) {
        const QDir cardFolder(sound.filePath(card));
        // The trailing "c" marks capture: "pcm0c" matches, while the playback device "pcm0p" does
        // not.
        for (const QString& device : cardFolder.entryList({QStringLiteral("pcm*c")}, folders)) {
            const QDir deviceFolder(cardFolder.filePath(device));
            for (const QString& substream : deviceFolder.entryList({QStringLiteral("sub*")}, folders)) {
                const std::optional<QByteArray> status =
                    readKernelFile(deviceFolder.filePath(substream + QStringLiteral("/status")), 4096);
                if (status && status->startsWith("state: RUNNING"))
                    return true;
            }
        }
    }
    return false;
}

} // namespace corvane
