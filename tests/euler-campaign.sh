#!/usr/bin/env bash
# Every kernel of corvel::eulerToMatrices against the per-row eulerMatrix on
# ROWS rows per seed (default 10^7), for SEEDS seeds (default 8) run side by
# side, with the test program of a build (default build/test).
#
#   bash tests/euler-campaign.sh [ROWS] [SEEDS] [BUILD]
set -euo pipefail
rows=${1:-10000000}
seeds=${2:-8}
build=${3:-build/test}
program="${build}/tests/BatchKernelTest"
if [[ ! -x "${program}" ]]; then
    echo "no ${program}: build the test preset first" >&2
    exit 1
fi
pids=()
for seed in $(seq 1 "${seeds}"); do
    CORVEL_EULER_ROWS="${rows}" CORVEL_EULER_SEED="${seed}" \
        "${program}" --gtest_filter=BatchKernelTest.EulerKernelsCampaign --gtest_brief=1 \
        > "${build}/euler-campaign-${seed}.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "seed $((i + 1)) failed: ${build}/euler-campaign-$((i + 1)).log" >&2
        failed=1
    fi
done
if [[ ${failed} -eq 0 ]]; then
    echo "every kernel gave the per-row bits on ${seeds} x ${rows} rows"
fi
exit ${failed}
