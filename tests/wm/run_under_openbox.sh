#!/usr/bin/env bash
# Runs a test program on a virtual X display managed by openbox, so that the window
# manager's own reactions (raise on click, focus, layers) act on the program's windows.
#
#   run_under_openbox.sh PROGRAM [ARGS...]
#
# Exits 77 (skipped) when no X display with openbox can be started here.
set -u

for tool in xvfb-run Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed" >&2
        exit 77
    fi
done

if [[ "${1:-}" != "--inside" ]]; then
    # -a picks a free display number; the screen is larger than the program's 800 x 600
    # windows, so the background shows beside them.
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --inside "$@"
fi
shift

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT
# The window manager is up once it names its check window on the root window.
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        break
    fi
    sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "skipped: openbox did not start" >&2
    exit 77
fi

QT_QPA_PLATFORM=xcb "$@"
