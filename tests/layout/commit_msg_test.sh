#!/usr/bin/env bash
# The commit-msg hook on a table of messages: each is accepted (0) or
# refused (1) as the habits say.
set -u
hook=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
check() {  # expected status, then the message
  printf '%b' "$2" > "$dir/message"
  "$hook" "$dir/message" 2>/dev/null
  status=$?
  if [ "$status" -ne "$1" ]; then
    echo "status $status, expected $1, for: $2"
    failures=$((failures + 1))
  fi
}
long=$(printf 'x%.0s' $(seq 73))
check 0 "Mend the clock\n\nThe why.\n\nBench: 26067455\n"
check 0 "Tools only\n\nNo functional change\n"
check 0 "Subject\n\nBench: 1\n# Please enter the commit message\n"
check 0 "$(printf 'y%.0s' $(seq 72))\n\nNo functional change\n"
check 1 "$long\n\nNo functional change\n"
check 1 "Subject\nNo blank line\n\nBench: 1\n"
check 1 "Subject\n\nNo bench line at all\n"
check 1 "Subject\n\nBench: none\n"
check 1 "\n\nBench: 1\n"
check 1 "Bench: 1\n"
exit $((failures > 0))
