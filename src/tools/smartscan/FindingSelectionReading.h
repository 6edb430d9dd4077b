#pragma once

#include <QString>

#include <optional>

namespace corvane {

struct ScanFinding;

// What Smart Scan reads of a finding: the tool it opens, and the selection prefixes of its rule
// identifier.

// Whether the review starts with it ticked: a low-risk finding that opens no other tool.
bool isTickedByDefault(const ScanFinding& finding);

// The chat app whose icon stands for the finding: the app of a "chatapp." finding,
// Telegram for chat media, the chat app that owns a "held." finding's junk; none otherwise.
std::optional<QString> chatAppBundleIdentifier(const ScanFinding& finding);
// Whether its row opens a list of what is inside it.
bool hasInsideList(const ScanFinding& finding);

} // namespace corvane
