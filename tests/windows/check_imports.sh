#!/usr/bin/env bash
# The Windows program may import only KERNEL32 and the C runtime DLL.
set -eu
dlls=$(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ {print $3}')
echo "$dlls"
bad=$(echo "$dlls" | grep -v -i -x -E 'KERNEL32\.dll|msvcrt\.dll' || true)
if [ -n "$bad" ]; then
  echo "unexpected imports: $bad" >&2
  exit 1
fi
