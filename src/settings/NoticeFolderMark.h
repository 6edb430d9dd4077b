#pragma once

#include <QString>

namespace corvane {

// The white mark on a notice's folder drawing, which says what the notice is about.
enum class NoticeFolderMark { lock, eyes, vivuvar, check, photos, download };

// The case's name, as the folder drawing in QML takes it.
QString toString(NoticeFolderMark mark);

} // namespace corvane
