#!/bin/sh
# Runs the file layer's real-disk fault tests on two tiny file systems of
# their own: a 64 KB tmpfs that fills up, and a tmpfs remounted read-only.
# They are mounted in a user and mount namespace of this process, so nothing
# outside changes and no privilege is needed where the kernel allows such
# namespaces. Where it does not, the test is skipped (exit code 77).
#   real_disk_faults.sh CORE_TESTS
set -eu
tests="$1"
if ! unshare -rm true 2>/dev/null; then
  echo "no user and mount namespaces here: skipped"
  exit 77
fi
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
mkdir "$base/full" "$base/readonly"
exec unshare -rm sh -c '
  set -eu
  mount -t tmpfs -o size=64k tmpfs "$1/full"
  mount -t tmpfs -o size=1m tmpfs "$1/readonly"
  printf "[view]\r\nfont-size=12\r\n" > "$1/readonly/config.ini"
  mount -o remount,ro "$1/readonly"
  VARELKON_FULL_FS="$1/full" VARELKON_READONLY_FS="$1/readonly" \
    "$2" --gtest_filter="FileIORealDisk.*"
' sh "$base" "$tests"
