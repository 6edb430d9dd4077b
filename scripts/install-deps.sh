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
  xvfb xauth trayer xdotool
  dbus-daemon
  desktop-file-utils psmisc procps
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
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
