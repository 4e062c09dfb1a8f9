#!/usr/bin/env bash
# Each fuzz target for a minute from its corpus; any finding fails the step.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need cmake make g++ clang libclang-rt-14-dev
bash fuzz/run.sh 60
