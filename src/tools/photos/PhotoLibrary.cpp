/*
 * Keeps the sentence given at construction and returns it unchanged as the description.
 */
#include "tools/photos/PhotoLibrary.h"

namespace corvane {

PhotoLibraryChangeError::PhotoLibraryChangeError(QString sentence)
    : sentence_(std::move(sentence))
{
}

QString PhotoLibraryChangeError::description() const
{
    return sentence_;
}

} // namespace corvane
