#!/usr/bin/env bash
# Runs cadhost on one end-to-end script and compares its transcript with the expected one.
# A folder holds script.scr and expected.txt (expected.r16.txt for a release-16 difference);
# a file named "only" restricts the test to the releases it lists (ctest registers it for those
# alone, and a run for another release is refused); "options" holds extra cadhost
# options; "timeout" the seconds after which cadhost is stopped, so that a script that would
# hang fails instead. Further sessions, script.2.scr, script.3.scr, ..., run after it in the
# same folder as the host started again (its registry and files as the last session left them);
# each one's transcript follows a "--- restart" line. A folder www/ is served by the tests'
# loopback web server, whose port stands for
# {PORT} in the options; www/routes.txt gives the answers that are not plain files (redirects,
# endless or dripping bodies; see tests/support/LoopbackRoutes.h). Symbolic links are copied as
# what they point at (main-job runs the README's main job on a copy of examples/). A file
# make.sh is run in the copy first, to make fixtures too large to keep. With REGENERATE=1 the
# transcript is written as the expected one instead.
set -u
cadhost=$(realpath "$1"); dir=$(realpath "$2"); rel=$3
if [ -f "$dir/only" ] && ! grep -qw "$rel" "$dir/only"; then
  echo "$(basename "$dir") runs on $(tr -s ' \n' ' ' < "$dir/only")only, not on $rel" >&2
  exit 2
fi
expected="$dir/expected.txt"
[ -f "$dir/expected.$rel.txt" ] && expected="$dir/expected.$rel.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Fixtures keep their own file times: a source is older than the session that reads it.
cp -rpL "$dir"/. "$work"/
cd "$work" || exit 1
if [ -f make.sh ] && ! bash make.sh > make.log 2>&1; then
  cat make.log
  echo "make.sh failed"
  exit 1
fi
args=()
[ -f options ] && read -r -a args < options
if [ -d www ]; then
  server="$(dirname "$cadhost")/../loopback_http"
  "$server" "$work/www" > port.txt &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 50); do [ -s port.txt ] && break; sleep 0.1; done
  port=$(head -n1 port.txt)
  args=("${args[@]//\{PORT\}/$port}")
fi
limit=()
[ -f timeout ] && limit=(timeout "$(head -n1 timeout)")
TZ=UTC HOME="$work" "${limit[@]}" "$cadhost" --registry "$work/registry.json" "${args[@]}" script.scr > raw.txt 2>&1
status=$?
for ((i = 2; status == 0 && i < 100; i++)); do
  [ -f "script.$i.scr" ] || break
  echo "--- restart (script.$i.scr)" >> raw.txt
  TZ=UTC HOME="$work" "${limit[@]}" "$cadhost" --registry "$work/registry.json" "${args[@]}" "script.$i.scr" >> raw.txt 2>&1
  status=$?
done
# Paths of this machine are written as placeholders, so transcripts hold on any checkout.
plugins="$(cd "$(dirname "$cadhost")" && pwd)/plugins"
sed -e "s|$plugins|<plugins>|g" -e "s|$work|<work>|g" raw.txt > actual.txt
if [ "${REGENERATE:-0}" = 1 ]; then cp actual.txt "$expected"; exit 0; fi
if ! diff -u "$expected" actual.txt; then
  echo "transcript differs (exit status $status)"
  exit 1
fi
