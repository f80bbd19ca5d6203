#!/usr/bin/env bash
# Runs a command and passes when it exits with the given status and its output (stdout and
# stderr) contains the given text:  expect_exit.sh STATUS TEXT -- COMMAND...
set -u
want=$1 text=$2
shift 3
out=$("$@" 2>&1)
got=$?
if [ "$got" != "$want" ]; then
  echo "expected exit $want, got $got from: $*"; echo "$out"; exit 1
fi
if [[ "$out" != *"$text"* ]]; then
  echo "expected the output to contain '$text':"; echo "$out"; exit 1
fi
