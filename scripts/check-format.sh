#!/usr/bin/env bash
# Fails when the tracked sources drift from the house form:
#   - a C++ file that clang-format (with .clang-format) would change;
#   - a logging category outside the one scheme: every category is defined through
#     CORVANE_LOGGING_CATEGORY(name, "Area"), which names it "app.corvane.Corvane.Area";
#   - Qt's lower-case keywords (signals, slots, emit) instead of Q_SIGNALS, Q_SLOTS, Q_EMIT;
#   - a CMake file that globs for its sources.
# Usage: scripts/check-format.sh [file ...]   (no files: every tracked C++ file)
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
fail() {
  echo "$1" >&2
  status=1
}

if (($# > 0)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
fi

# Formatting. clang-format names each file it would change in an error of its own.
formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null; then
  fail "Format: $formatter is not installed (scripts/install-deps.sh installs it)."
elif ((${#files[@]} > 0)); then
  unformatted=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 40 -P "$(nproc)" "$formatter" --style=file --dry-run --Werror 2>&1 >/dev/null |
    sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' | sort -u) || true
  if [[ -n $unformatted ]]; then
    while IFS= read -r file; do
      fail "Format: $file differs from clang-format (clang-format -i $file)"
    done <<<"$unformatted"
  fi
fi

# One logging-category scheme.
logging_header=src/platform/foundation/Logging.h
while IFS= read -r hit; do
  [[ $hit == "$logging_header:"* ]] && continue
  fail "Logging: $hit defines a category with Q_LOGGING_CATEGORY; use CORVANE_LOGGING_CATEGORY(name, \"Area\")"
done < <(git grep --untracked -nE '(^|[^_A-Z])Q_LOGGING_CATEGORY\(' -- '*.cpp' '*.h' || true)
while IFS= read -r hit; do
  fail "Logging: $hit names its area with more than one word of letters and digits"
done < <(git grep --untracked -nE 'CORVANE_LOGGING_CATEGORY\([^,]+, *"' -- '*.cpp' '*.h' |
  grep -vE 'CORVANE_LOGGING_CATEGORY\([^,]+, *"[A-Za-z][A-Za-z0-9]*"\)' || true)
while IFS= read -r hit; do
  fail "Logging: $hit makes a category outside \"app.corvane.Corvane.<Area>\""
done < <(git grep --untracked -nE 'QLoggingCategory +[A-Za-z_][A-Za-z0-9_]* *[({] *"' -- '*.cpp' '*.h' |
  grep -vE '"app\.corvane\.Corvane\.[A-Za-z][A-Za-z0-9]*"' || true)

# Qt keywords: the macros work whatever else defines "signals" or "emit".
while IFS= read -r hit; do
  fail "Keywords: $hit uses a lower-case Qt keyword; write Q_SIGNALS, Q_SLOTS or Q_EMIT"
done < <(git grep --untracked -nE '^\s*((public|protected|private)\s+)?(signals|slots)\s*:|^[^/"]*(^|[;{}]|\s)emit\s+[A-Za-z_]' -- '*.cpp' '*.h' || true)

# Every source is named in its CMakeLists.txt, so adding a file is a change CMake sees.
while IFS= read -r hit; do
  fail "CMake: $hit globs for files; list them"
done < <(git grep --untracked -nE '^\s*file\s*\(\s*GLOB' -- '*CMakeLists.txt' '*.cmake' || true)

if ((status == 0)); then echo "Format: every file is in the house form; one logging scheme; Qt macros only."; fi
exit $status
