// Service units of the user's systemd folders, read as background items.
#include "tools/startup/BackgroundItemJob.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)corvane::BackgroundItemJob::fromServiceUnit(QStringLiteral("fuzz.service"), bytes);
    return 0;
}
