#!/usr/bin/env bash
# Gradescope's setup.sh: builds dfs-paths from its source, uploaded in the
# autograder's zip as dfs-paths/ beside this file, and installs it.
set -euo pipefail
apt-get install -y --no-install-recommends g++ cmake make python3
cmake -S /autograder/source/dfs-paths -B /tmp/dfs-paths-build
cmake --build /tmp/dfs-paths-build
cmake --install /tmp/dfs-paths-build --prefix /usr/local
