/*
 * Builds request objects out of length-prefixed JSON frames read from a non-blocking Unix socket.
 * readFrom works in two stages, a header of fixed size and then a body of the length it gave, and
 * each pass of its loop either handles a full buffer or asks the kernel for the bytes still
 * missing. The stage and the bytes so far live in members, so a frame may arrive over many calls.
 * Each piece has its control data checked before its bytes count as received.
 */
#include "helper/MaintenanceRequestReader.h"

#include "platform/ipc/MessageFrames.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvane {

namespace {

// Must match the value wanted_ starts with in the class, since that is the size of the first read.
constexpr qsizetype headerBytes = 4;

// Closes descriptors someone passed in a control message; true when there were any.
bool discardPassedDescriptors(msghdr& message)
{
    // Passed descriptors are already open in this process when the message arrives, so merely
    // ignoring them would use up its descriptor table.
    bool found = false;
    for (cmsghdr* control = CMSG_FIRSTHDR(&message); control != nullptr; control = CMSG_NXTHDR(&message, control)) {
        if (control->cmsg_level != SOL_SOCKET || control->cmsg_type != SCM_RIGHTS)
            continue;
        found = true;
        // cmsg_len includes the control header, so that is taken off first: a payload of 8 bytes
        // with 4-byte ints gives 2 descriptors.
        const auto count = (control->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        const auto* descriptors = reinterpret_cast<const int*>(CMSG_DATA(control));
        for (std::size_t index = 0; index < count; ++index)
            ::close(descriptors[index]);
    }
    return found;
}

// How many members the outermost object of well-formed JSON text names, counted in the text itself:
// each member has the one colon outside strings at the first depth.
qsizetype outermostMemberCount(const QByteArray& json)
{
    // For {"a":1,"b":{"c":2},"a":3} this gives 3, while the parsed object holds 2 names; the
    // caller takes that difference as a repeat. The inner colon stands at depth 2 and is not
    // counted.
    qsizetype members = 0;
    int depth = 0;
    bool inString = false;
    for (qsizetype index = 0; index < json.size(); ++index) {
        const char character = json.at(index);
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string.
            if (character == '\\')
                ++index;
            else if (character == '"')
                inString = false;
            continue;
        }
        switch (character) {
        case '"':
            inString = true;
            break;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            --depth;
            break;
        case ':':
            members += depth == 1 ? 1 : 0;
            break;
        default:
            break;
        }
    }
    return members;
}

} // namespace

MaintenanceRequestReader::MaintenanceRequestReader(std::int64_t connectingProcess)
    : connectingProcess_(connectingProcess)
{
}

MaintenanceRequestReader::Progress MaintenanceRequestReader::readFrom(int socket)
{
    for (;;) {
        // wanted_ is at least 1, because a length of 0 is refused, so an empty buffer never passes
        // for a full one.
        if (bytes_.size() == wanted_) {
            if (!inBody_) {
                // The bytes are read as unsigned so that values from 128 up are not sign-extended.
                // The most significant comes first: 0, 0, 1, 44 makes 300.
                const auto* header = reinterpret_cast<const unsigned char*>(bytes_.constData());
                const std::uint32_t length = (std::uint32_t(header[0]) << 24) | (std::uint32_t(header[1]) << 16)
                    | (std::uint32_t(header[2]) << 8) | std::uint32_t(header[3]);
                // Checked before the buffer grows to this length, so a client cannot make the
                // helper reserve more than the limit.
                if (length == 0 || length > maximumMessageFrameBytes)
                    return Progress::invalid;
                inBody_ = true;
                bytes_.clear();
                wanted_ = qsizetype(length);
                continue;
            }
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(bytes_, &error);
            // The parser keeps one value of a repeated name, silently: a request that names its
            // request twice would be read as whichever came last.
            const bool repeatsAName = document.isObject() && outermostMemberCount(bytes_) != document.object().size();
            // Reset only after the count above has read the text, and before the verdict, so the
            // next call starts at a header.
            bytes_.clear();
            inBody_ = false;
            wanted_ = headerBytes;
            if (error.error != QJsonParseError::NoError || !document.isObject() || repeatsAName)
                return Progress::invalid;
            message_ = document.object();
            return Progress::complete;
        }
        // Tells a close between frames, which is normal, from one in the middle of a frame.
        const bool atStart = !inBody_ && bytes_.isEmpty();
        const qsizetype done = bytes_.size();
        // Grown to the full size for the read and cut back to what came: with 300 wanted, 120 held
        // and 100 received, it ends at 220 and the next read asks for 80. Results that end the
        // connection after a read skip the cut, so the reader must not be used again after them.
        bytes_.resize(wanted_);
        iovec piece{bytes_.data() + done, std::size_t(wanted_ - done)};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(16 * sizeof(int))];
        msghdr message{};
        message.msg_iov = &piece;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t received = ::recvmsg(socket, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (received < 0) {
            bytes_.resize(done);
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? Progress::partial : Progress::failed;
        }
        // The discarding stands first so that it runs even when the control data was cut off;
        // descriptors that did arrive still have to be closed.
        if (discardPassedDescriptors(message) || (message.msg_flags & MSG_CTRUNC) != 0)
            return Progress::invalid;
        if (received == 0)
            return atStart ? Progress::closed : Progress::invalid;
        // Pieces of different senders never come in one read.
        bool fromConnectingProcess = false;
        for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry != nullptr; entry = CMSG_NXTHDR(&message, entry)) {
            if (entry->cmsg_level == SOL_SOCKET && entry->cmsg_type == SCM_CREDENTIALS
                && entry->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
                ucred sender{};
                std::memcpy(&sender, CMSG_DATA(entry), sizeof sender);
                // Stays false when no credentials came at all, so an unlabelled piece is refused
                // like a foreign one.
                fromConnectingProcess = sender.pid > 0 && sender.pid == connectingProcess_;
            }
        }
        if (!fromConnectingProcess)
            return Progress::fromAnotherProcess;
        bytes_.resize(done + received);
    }
}

} // namespace corvane
