#!/usr/bin/env bash
# bench_startup on a private X server with a window manager (Xvfb and openbox), where mapping
# and the first frame go through a real window system:
#   bench/startup-x11.sh build/bin/bench_startup [pairs]
set -euo pipefail
bench=$1
shift
source "$(dirname "$0")/../tests/e2e/lib.sh"
e2e_start_display 1280x1024x24
QT_QPA_PLATFORM=xcb "$bench" "$@"
