#pragma once

#include <QString>

namespace corvane {

// `text` with its last short word joined to the word before it by a no-break space, so that a
// line that wraps never leaves that word alone on its last line ("… status 1."). A separator
// standing alone before it ("· Done") goes with it. Only a last paragraph of three words or
// more is joined, and only a last word of at most a dozen characters: a longer one fills its
// line anyway, and a longer joined pair could not wrap.
QString lastWordsTogether(const QString& text);

} // namespace corvane
