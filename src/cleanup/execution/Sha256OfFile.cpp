/*
 * Computes SHA-256 digests of files through OpenSSL, reading in chunks. The path version opens the
 * file, hands the descriptor to the other version and closes it afterwards, and failures of either
 * surface as FileReadError.
 */
#include "cleanup/execution/Sha256OfFile.h"

#include "cleanup/removal/FileReadError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/OpenWithoutAccessTime.h"

#include <openssl/evp.h>

#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr std::size_t chunkSize = 1'048'576;

} // namespace

QByteArray sha256OfFile(const QString& path)
{
    // O_NONBLOCK: a pipe in the file's place fails to read instead of hanging the run. Checking
    // a file is no use of it, so its access time stays.
    const UniqueDescriptor file(openWithoutAccessTime(pathBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.isOpen())
        throw FileReadError(path, errno);
    return sha256OfDescriptor(file.get(), path);
}

// Reads from the descriptor's current position to the end, so a caller must pass it positioned at
// the start to get the digest of the whole content. The descriptor stays open and belongs to the
// caller.
QByteArray sha256OfDescriptor(int descriptor, const QString& path)
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw FileReadError(path, ENOMEM);

    std::vector<unsigned char> buffer(chunkSize);
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR)
                continue;
            throw FileReadError(path, errno);
        }
        if (count == 0)
            break;
        // A read may return less than the buffer holds; only the bytes just read are hashed.
        if (EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(count)) != 1)
            throw FileReadError(path, EIO);
    }

    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1)
        throw FileReadError(path, EIO);
    // The buffer has room for OpenSSL's largest digest and is cut to the 32 bytes written.
    digest.truncate(static_cast<qsizetype>(length));
    return digest;
}

} // namespace corvane
