#!/usr/bin/env bash
# Installs the build's needs, builds Quillmark and starts it with the sample
# catalogue beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target Quillmark
exec build/app/Quillmark "$@"
