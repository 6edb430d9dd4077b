/*
 * Answers every signature query with the default facts, status unavailable, through one shared
 * reader built on first use.
 */
#include "platform/apps/CodeSignatureReading.h"

namespace corvane {

CodeSignatureFacts UnavailableCodeSignatureReader::read(const QString&) const
{
    return {};
}

std::shared_ptr<const CodeSignatureReading> productionCodeSignatureReader()
{
    static const auto reader = std::make_shared<const UnavailableCodeSignatureReader>();
    return reader;
}

} // namespace corvane
