#pragma once

#include "settings/NoticeFolderMark.h"
#include "ui/LFFolderColor.h"

#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// What one notice banner shows and offers. The banner knows no notice kinds: its look, texts
// and what its buttons do all come from here.
struct NoticeContent {
    // `good` gives the banner its green look.
    enum class Tone { plain, good };

    struct Choice {
        QString title;
        std::function<void()> run;
    };

    LFFolderColor folder = LFFolderColor::graphite;
    NoticeFolderMark mark = NoticeFolderMark::lock;
    Tone tone = Tone::plain;
    QString title;
    QString detail;
    // The prominent button and the quiet one.
    std::optional<Choice> action;
    std::optional<Choice> quiet;
    // What the close control runs; without it there is no close control.
    std::function<void()> close;
};

} // namespace corvane
