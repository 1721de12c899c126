#!/bin/sh
# A worker that answers what is no answer.
cat >/dev/null
echo "{not an answer" >&3
