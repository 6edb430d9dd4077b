#pragma once

#include <functional>

namespace corvane {

// For objects that live as long as the process and own threads: their threads must stop
// while the application object and Qt's own globals still exist.
//
// Runs `stop` once on the GUI thread before the application object goes: when it is about
// to quit, or, in a program that returns from main without running the event loop, as the
// object is destroyed. Stops run in the reverse order of their registration. Returns false,
// and keeps nothing, when there is no application object.
bool runBeforeApplicationEnds(std::function<void()> stop);

} // namespace corvane
