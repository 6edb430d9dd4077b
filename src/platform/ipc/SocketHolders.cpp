#include "platform/ipc/SocketHolders.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/kcmp.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace corvane {

namespace {

// The decimal name of a /proc entry; -1 for any other name.
long processNumber(const char* name)
{
    if (name[0] < '1' || name[0] > '9')
        return -1;
    char* end = nullptr;
    const long value = std::strtol(name, &end, 10);
    return *end == '\0' ? value : -1;
}

// Whether the descriptor entry of the folder has close-on-exec, from the "flags:" line of its fdinfo.
bool hasCloseOnExec(const std::string& taskFolder, const char* descriptor)
{
    const UniqueDescriptor info(::open((taskFolder + "/fdinfo/" + descriptor).c_str(), O_RDONLY | O_CLOEXEC));
    if (!info.isOpen())
        return false;
    char text[512];
    const ssize_t count = ::read(info.get(), text, sizeof text - 1);
    if (count <= 0)
        return false;
    text[count] = '\0';
    const char* flags = std::strstr(text, "flags:");
    return flags != nullptr && (std::strtoul(flags + 6, nullptr, 8) & O_CLOEXEC) != 0;
}

// Reads one descriptor table ("<task>/fd") into the holders; false when it ran out of time.
bool scanTable(const std::string& taskFolder, const std::string& wanted, bool isProcess, SocketHolders* holders,
               std::chrono::steady_clock::time_point deadline)
{
    const UniqueDescriptor folder(::open((taskFolder + "/fd").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return true; // ended meanwhile, or not ours to read
    DIR* listing = ::fdopendir(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0));
    if (listing == nullptr)
        return true;
    bool inTime = true;
    char target[64];
    for (const dirent* entry = ::readdir(listing); entry != nullptr; entry = ::readdir(listing)) {
        if (std::chrono::steady_clock::now() > deadline) {
            inTime = false;
            break;
        }
        // readlink names the open file without asking its file system anything.
        const ssize_t length = ::readlinkat(folder.get(), entry->d_name, target, sizeof target);
        if (length <= 0 || std::size_t(length) != wanted.size()
            || std::memcmp(target, wanted.data(), wanted.size()) != 0)
            continue;
        if (!isProcess) {
            holders->othersHold = true;
            continue;
        }
        holders->processHolds = true;
        if (!hasCloseOnExec(taskFolder, entry->d_name))
            holders->processHoldsAcrossExec = true;
    }
    ::closedir(listing);
    return inTime;
}

// Whether one of the user ids on the "Uid:" line of a process's status is `user`; false when it
// cannot be read (the process ended).
bool statusNamesUser(int proc, const char* name, std::uint32_t user)
{
    const UniqueDescriptor status(::openat(proc, (std::string(name) + "/status").c_str(), O_RDONLY | O_CLOEXEC));
    if (!status.isOpen())
        return false;
    // The line comes after the name, which is at most 64 bytes even escaped, and seven short lines.
    char text[1024];
    const ssize_t count = ::read(status.get(), text, sizeof text - 1);
    if (count <= 0)
        return false;
    text[count] = '\0';
    const char* line = std::strstr(text, "\nUid:");
    if (line == nullptr)
        return false;
    const char* next = line + 5;
    for (int field = 0; field < 4; ++field) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(next, &end, 10);
        if (end == next)
            return false;
        if (value == user)
            return true;
        next = end;
    }
    return false;
}

// Whether the process of the /proc entry is one of the user's. Its folder belongs to its effective
// user, whether it is dumpable or not (the files inside then belong to root); a folder of root's
// may be a program the user started that runs with root's rights, which its status tells.
bool belongsToUser(int proc, const char* name, std::uint32_t user)
{
    struct stat folder {};
    if (::fstatat(proc, name, &folder, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (folder.st_uid != 0)
        return folder.st_uid == user;
    return statusNamesUser(proc, name, user);
}

// Whether two tasks share one descriptor table; unknown counts as not.
bool shareTable(long leader, long task)
{
    return ::syscall(SYS_kcmp, leader, task, KCMP_FILES, 0, 0) == 0;
}

} // namespace

std::optional<std::uint64_t> connectedPeerSocketInode(int socket)
{
    struct stat status {};
    if (::fstat(socket, &status) != 0 || !S_ISSOCK(status.st_mode))
        return std::nullopt;
    const UniqueDescriptor diagnostics(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (!diagnostics.isOpen())
        return std::nullopt;
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.request.sdiag_family = AF_UNIX;
    message.request.udiag_states = ~0u;
    message.request.udiag_ino = static_cast<std::uint32_t>(status.st_ino);
    message.request.udiag_show = UDIAG_SHOW_PEER;
    message.request.udiag_cookie[0] = ~0u;
    message.request.udiag_cookie[1] = ~0u;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(diagnostics.get(), &message, sizeof message, 0, reinterpret_cast<const sockaddr*>(&kernel),
                 sizeof kernel)
        != ssize_t(sizeof message))
        return std::nullopt;
    alignas(nlmsghdr) char reply[8192];
    ssize_t length = -1;
    do {
        length = ::recv(diagnostics.get(), reply, sizeof reply, 0);
    } while (length < 0 && errno == EINTR);
    if (length <= 0)
        return std::nullopt;
    for (auto* header = reinterpret_cast<nlmsghdr*>(reply); NLMSG_OK(header, std::uint32_t(length));
         header = NLMSG_NEXT(header, length)) {
        if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY || header->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg)))
            continue;
        const auto* socketMessage = static_cast<const unix_diag_msg*>(NLMSG_DATA(header));
        if (socketMessage->udiag_ino != status.st_ino)
            continue;
        int left = int(header->nlmsg_len - NLMSG_LENGTH(sizeof(unix_diag_msg)));
        for (auto* attribute = reinterpret_cast<const rtattr*>(socketMessage + 1); RTA_OK(attribute, left);
             attribute = RTA_NEXT(attribute, left)) {
            if (attribute->rta_type == UNIX_DIAG_PEER && RTA_PAYLOAD(attribute) >= sizeof(std::uint32_t)) {
                std::uint32_t peer = 0;
                std::memcpy(&peer, RTA_DATA(attribute), sizeof peer);
                return peer != 0 ? std::optional<std::uint64_t>(peer) : std::nullopt;
            }
        }
    }
    return std::nullopt;
}

SocketHolders findSocketHolders(std::uint64_t socketInode, std::int64_t process, std::uint32_t user,
                                std::chrono::steady_clock::time_point deadline)
{
    SocketHolders holders;
    const std::string wanted = "socket:[" + std::to_string(socketInode) + "]";
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr)
        return holders;
    bool inTime = true;
    for (const dirent* entry = ::readdir(processes); inTime && entry != nullptr; entry = ::readdir(processes)) {
        const long number = processNumber(entry->d_name);
        if (number < 0)
            continue;
        if (std::chrono::steady_clock::now() > deadline) {
            inTime = false;
            break;
        }
        const bool isProcess = number == process;
        if (!isProcess && !belongsToUser(::dirfd(processes), entry->d_name, user))
            continue;
        const std::string folder = std::string("/proc/") + entry->d_name;
        inTime = scanTable(folder, wanted, isProcess, &holders, deadline);
        // A task may have a table of its own (a clone without shared files): read those as well.
        DIR* tasks = inTime ? ::opendir((folder + "/task").c_str()) : nullptr;
        if (tasks == nullptr)
            continue;
        for (const dirent* task = ::readdir(tasks); inTime && task != nullptr; task = ::readdir(tasks)) {
            const long taskNumber = processNumber(task->d_name);
            if (taskNumber < 0 || taskNumber == number || shareTable(number, taskNumber))
                continue;
            inTime = scanTable(folder + "/task/" + task->d_name, wanted, isProcess, &holders, deadline);
        }
        ::closedir(tasks);
    }
    ::closedir(processes);
    holders.complete = inTime;
    return holders;
}

} // namespace corvane
