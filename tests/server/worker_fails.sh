#!/bin/sh
# A worker that gives up.
cat >/dev/null
exit 7
