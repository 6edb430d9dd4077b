#pragma once

#include "status/StorageStatusModel.h"
#include "status/StorageStatusReader.h"

#include <QThreadPool>

#include <utility>

namespace corvane::test {

namespace detail {
struct OwnReadingPool {
    QThreadPool readings;
};
} // namespace detail

// A storage status model whose readings run on a pool of its own, waited for when the model
// goes: a reading still running after a test has ended would read that test's clock, gone by
// then. The clock must outlive the model, as it must the reader's sources.
class WaitingStorageStatusModel : private detail::OwnReadingPool, public StorageStatusModel {
public:
    WaitingStorageStatusModel(StorageStatusReader reader, Clock& clock)
        : StorageStatusModel(std::move(reader), clock, nullptr, &readings)
    {
    }
};

} // namespace corvane::test
