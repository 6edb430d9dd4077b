#pragma once

#include <functional>
#include <type_traits>

namespace corvane {

// What `read` (a field or a const member function) gives of a record that may be absent, or
// `fallback` when there is none: a state holds its progress only while it runs and its receipt
// only once it is done, and the page reads both at any time.
template <typename Record, typename Read,
          typename Value = std::remove_cvref_t<std::invoke_result_t<Read, const Record&>>>
Value fieldOf(const Record* record, Read read, std::type_identity_t<Value> fallback = Value())
{
    return record ? Value(std::invoke(read, *record)) : fallback;
}

} // namespace corvane
