#!/bin/sh
# A worker that dies of a bad memory access.
kill -SEGV $$
