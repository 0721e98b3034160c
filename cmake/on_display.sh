#!/usr/bin/env bash
# Runs a test program on the X display of $DISPLAY. Without a display, or with a local one whose
# server does not listen, it is skipped (exit 77, which CTest reads as skipped) with the reason.
if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: no X display (DISPLAY is not set; scripts/test starts a virtual one)"
  exit 77
fi
if [[ "$DISPLAY" =~ ^:([0-9]+)(\.[0-9]+)?$ ]] && [ ! -S "/tmp/.X11-unix/X${BASH_REMATCH[1]}" ]; then
  echo "skipped: no X server listens on display $DISPLAY"
  exit 77
fi
exec "$@"
