#pragma once

#include <QString>

namespace corvane {

// How freeing memory from the Status page went.
struct StatusMemoryAction {
    enum class Case { idle, working, done, failed };

    Case current = Case::idle;
    int before = 0; // done: percent of memory in use just before freeing, 0–100
    int after = 0; // done: and just after
    QString text; // failed: the sentence to show

    static StatusMemoryAction idle() { return {}; }
    static StatusMemoryAction working() { return {Case::working, 0, 0, {}}; }
    static StatusMemoryAction done(int before, int after) { return {Case::done, before, after, {}}; }
    static StatusMemoryAction failed(QString text) { return {Case::failed, 0, 0, std::move(text)}; }

    bool operator==(const StatusMemoryAction&) const = default;
};

} // namespace corvane
