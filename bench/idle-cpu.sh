#!/usr/bin/env bash
# What the application costs while nobody touches it: starts it under Xvfb on a throw-away
# home (own TMPDIR, own session bus), focuses its window, and reads the process's CPU time
# (utime + stime of all its threads, /proc/<pid>/stat) over a quiet stretch on each page:
# Smart Scan start, System Junk start, Space Map after a scan and Status, with motion on and
# with Reduce Motion (a stand-in portal that says animations are off), then minimised.
# While the Space Map scans it reports the process with its child processes (the scan's du),
# and the drawing threads alone (the GUI thread, the render thread and llvmpipe's), which is
# what the scan's animation costs; the page is measured at rest once all of them are quiet.
#
# Needs: Xvfb, xdotool, dbus-daemon, the application and corvane-bench-motion-portal built
# (cmake --build --preset ci --target corvane corvane-bench-motion-portal). openbox is used
# when present (a window manager gives real focus and minimising; without one the window is
# focused with XSetInputFocus and "minimised" by unmapping it). import (ImageMagick) is used
# for the screenshots of --shots.
#
# Usage: bench/idle-cpu.sh [-b build/ci] [-s 60] [-p "smartscan junk spacemap status"]
#                          [-m "motion reduced"] [-d :DISPLAY] [--shots DIR]
# The X display is a free one picked at random unless -d names one.
# Prints "mode=<m> page=<p> cores=<n>" per page, "mode=<m> page=spacemap-scan cores=<n>
# drawing_cores=<n>" during the scan, and "mode=motion page=minimised cores=<n>".
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/ci"
seconds=60
pages="smartscan junk spacemap status"
modes="motion reduced"
shots=""
display=""
while [ $# -gt 0 ]; do
    case "$1" in
    -b) build=$(cd "$2" && pwd); shift 2 ;;
    -s) seconds=$2; shift 2 ;;
    -p) pages=$2; shift 2 ;;
    -m) modes=$2; shift 2 ;;
    -d) display=$2; shift 2 ;;
    --shots) shots=$2; mkdir -p "$shots"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

app="$build/src/app/corvane"
portal="$build/bench/corvane-bench-motion-portal"
for tool in Xvfb xdotool dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$app" ] || { echo "needs $app" >&2; exit 1; }
[ -x "$portal" ] || { echo "needs $portal" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-idle-cpu.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 130" INT TERM

# A display of its own, the size of a laptop's.
[ -n "$display" ] || display=":$((200 + RANDOM % 600))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
if command -v openbox >/dev/null; then
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
fi
have_wm() { command -v openbox >/dev/null; }

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The process's CPU time with that of its children: those it has waited for (cutime, cstime)
# and those still running, with theirs, since a scan's work may be in a child (du).
tree_ticks() {
    local pid=$1 sum child
    sum=$(awk '{ print $14 + $15 + $16 + $17 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
    for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
        sum=$((sum + $(tree_ticks "$child")))
    done
    echo "$sum"
}
# The threads that draw: the GUI thread (its id is the process's), the render thread and
# the software rasteriser's workers.
drawing_ticks() {
    local pid=$1 sum=0 task name
    for task in /proc/"$pid"/task/*; do
        name=$(cat "$task/comm" 2>/dev/null) || continue
        if [ "${task##*/}" = "$pid" ] || [[ $name == QSGRenderThread* ]] || [[ $name == llvmpipe* ]]; then
            sum=$((sum + $(awk '{ print $14 + $15 }' "$task/stat" 2>/dev/null || echo 0)))
        fi
    done
    echo "$sum"
}
cores() { awk -v t="$1" -v s="$2" -v hz="$ticks_per_second" 'BEGIN { printf "%.3f", t / hz / s }'; }

make_home() {
    local home=$1
    mkdir -p "$home"/{Library/Caches,Library/Logs,"Library/Application Support",Library/Preferences,Documents,Downloads,Desktop,Pictures}
    mkdir -p "$home"/.config "$home"/.local/share "$home"/.cache "$home"/tmp "$home"/run
    chmod 700 "$home/run"
    # A few caches and logs so the start pages have something to say.
    for i in 1 2 3; do
        mkdir -p "$home/Library/Caches/com.example.app$i"
        head -c $((i * 300000)) /dev/zero >"$home/Library/Caches/com.example.app$i/cache.db"
        echo "log $i" >"$home/Library/Logs/app$i.log"
    done
    # Past the first launch and its tips, as a returning user.
    cat >"$home/.config/app.corvane.Corvane.plist" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>onboarding.completed</key>
	<true/>
	<key>tips.foldSidebar.done</key>
	<true/>
</dict>
</plist>
EOF
}

window=""
app_pid=""
focus() {
    if have_wm; then xdotool windowactivate --sync "$window" 2>/dev/null || true; fi
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}
# Clicks a point given in window coordinates of the 1236-point-wide window.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    # Away from anything with a hover effect.
    xdotool mousemove --window "$window" 1200 740
}
shot() {
    [ -n "$shots" ] || return 0
    command -v import >/dev/null || return 0
    import -window "$window" "$shots/$1.png" 2>/dev/null || true
}
# Cores used by the process over $seconds.
measure() {
    local before after
    before=$(cpu_ticks "$app_pid")
    sleep "$seconds"
    after=$(cpu_ticks "$app_pid")
    cores $((after - before)) "$seconds"
}

go_to() {
    case "$1" in
    smartscan) xdotool key --window "$window" ctrl+1 ;;
    junk) xdotool key --window "$window" ctrl+2 ;;
    spacemap) xdotool key --window "$window" ctrl+4 ;;
    status) click 78 551 ;; # the Status row of the sidebar
    esac
}

# Scans the Space Map (the startup volume), waits until it has finished (the threads that do
# not draw, with every child process, stay under a fifth of a core for 2 s, or 300 s have
# passed) and reports what the process and its children, and the drawing threads alone, used
# meanwhile.
scan_space_map() {
    local mode=$1 start start_d before after quiet=0 waited=0
    start=$(tree_ticks "$app_pid")
    start_d=$(drawing_ticks "$app_pid")
    click 773 467 # "Map my disk"
    while [ $quiet -lt 2 ] && [ $waited -lt 300 ]; do
        before=$(($(tree_ticks "$app_pid") - $(drawing_ticks "$app_pid")))
        sleep 1
        after=$(($(tree_ticks "$app_pid") - $(drawing_ticks "$app_pid")))
        waited=$((waited + 1))
        [ $waited -ne 2 ] || shot "$mode-spacemap-scanning"
        if [ $((after - before)) -lt $((ticks_per_second / 5)) ]; then quiet=$((quiet + 1)); else quiet=0; fi
    done
    echo "mode=$mode page=spacemap-scan seconds=$waited cores=$(cores $(($(tree_ticks "$app_pid") - start)) "$waited")" \
        "drawing_cores=$(cores $(($(drawing_ticks "$app_pid") - start_d)) "$waited")"
}

run_mode() {
    local mode=$1 home="$work/home-$mode" bus_pid portal_pid=""
    make_home "$home"
    dbus-daemon --session --address="unix:path=$work/bus-$mode" --nofork >/dev/null 2>&1 &
    bus_pid=$!
    pids+=($bus_pid)
    local bus="unix:path=$work/bus-$mode"
    for _ in $(seq 50); do [ -S "$work/bus-$mode" ] && break; sleep 0.1; done
    if [ "$mode" = reduced ]; then
        DBUS_SESSION_BUS_ADDRESS=$bus "$portal" >"$work/portal.log" 2>&1 &
        portal_pid=$!
        pids+=($portal_pid)
        for _ in $(seq 50); do grep -q ready "$work/portal.log" 2>/dev/null && break; sleep 0.1; done
    fi
    env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" TMPDIR="$home/tmp" \
        XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
        XDG_RUNTIME_DIR="$home/run" DBUS_SESSION_BUS_ADDRESS="$bus" ${QT_QUICK_BACKEND:+QT_QUICK_BACKEND=$QT_QUICK_BACKEND} \
        "$app" >"$work/app-$mode.log" 2>&1 &
    app_pid=$!
    pids+=($app_pid)
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --pid "$app_pid" --onlyvisible --name '^Corvane$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "the window did not show; log:" >&2; cat "$work/app-$mode.log" >&2; exit 1; }
    focus
    sleep 5
    for page in $pages; do
        go_to "$page"
        focus
        sleep 3
        if [ "$page" = spacemap ]; then scan_space_map "$mode"; fi
        sleep 3
        shot "$mode-$page-a"
        sleep 1
        shot "$mode-$page-b"
        echo "mode=$mode page=$page cores=$(measure)"
    done
    if [ "$mode" = motion ]; then
        if have_wm; then xdotool windowminimize --sync "$window"; else xdotool windowunmap --sync "$window"; fi
        sleep 4
        echo "mode=$mode page=minimised cores=$(measure)"
    fi
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    [ -z "$portal_pid" ] || kill "$portal_pid" 2>/dev/null || true
    kill "$bus_pid" 2>/dev/null || true
}

for mode in $modes; do run_mode "$mode"; done
