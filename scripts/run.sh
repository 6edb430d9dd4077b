#!/usr/bin/env bash
# Fresh machine to a running application: installs what is missing, builds, starts Corvane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh dev
exec build/dev/src/app/corvane "$@"
