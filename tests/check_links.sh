#!/usr/bin/env bash
# The engine must run on a machine with nothing but the C runtime: ldd may
# list libc, libm and the loader, nothing else (no libstdc++, no libgcc_s).
set -eu
program=$1
libs=$(ldd "$program" | awk '{print $1}')
echo "$libs"
bad=$(echo "$libs" | grep -v -E '^(linux-vdso\.so|libc\.so|libm\.so|/lib64/ld-linux|/lib/ld-linux)' || true)
if [ -n "$bad" ]; then
  echo "unexpected libraries: $bad" >&2
  exit 1
fi
