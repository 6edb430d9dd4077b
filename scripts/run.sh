#!/usr/bin/env bash
# Fresh machine to a running application: installs what is missing, builds only what the
# application needs (the app, the maintenance helper, the dock tile host and its plug-in),
# optimised and without tests, in build/app, and starts Corvane. Run again with nothing
# changed, it neither reconfigures nor rebuilds anything.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Let clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
if [[ ! -f build/app/build.ninja ]]; then
  cmake --preset app >/dev/null
fi
# Ninja configures again by itself when a CMake file changed.
cmake --build --preset app --target corvane corvane-maintenance-helper corvane-dock-tile corvane-docktile
exec build/app/src/app/corvane "$@"
