#!/usr/bin/env bash
# Fails when a source file of the tree is not formatted by the root .clang-format.
set -euo pipefail
clang_format=$1; root=$2
cd "$root"
find ArxUtils ui-plugin eval-plugin host tests bench -name '*.cpp' -o -name '*.h' |
  xargs "$clang_format" --dry-run -Werror
