#!/usr/bin/env bash
# Installs the Debian packages the project needs. Quick when they are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-declarative-dev qt6-tools-dev qt6-multimedia-dev qt6-5compat-dev
  qt6-shadertools-dev libgl-dev
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick
  qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtquick-templates qml6-module-qtquick-dialogs qml6-module-qtquick-shapes
  qml6-module-qt5compat-graphicaleffects qml6-module-qt-labs-folderlistmodel
  libsqlitecpp-dev libsqlite3-dev libssl-dev libplist-dev libglib2.0-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libheif-dev libexiv2-dev qt6-image-formats-plugins
  fonts-dejavu-core
  xvfb xauth trayer xdotool
  dbus-daemon
  desktop-file-utils psmisc procps
  python3
)

# One query for all of them: a query per package made every start of scripts/run.sh half a second
# slower. A package dpkg has never heard of is simply not listed, so it counts as missing too.
declare -A installed=()
while read -r name status; do
  [[ $status == "install ok installed" ]] && installed[${name%%:*}]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
