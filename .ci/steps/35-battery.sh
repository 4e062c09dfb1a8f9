#!/usr/bin/env bash
# The cross-target battery: the same program on all four targets, every
# result as its bit pattern. Results without sine, cosine or arc tangent
# must be bit-identical; those with them within 1e-15 * max(1, |x|) of the
# native result.
set -euo pipefail
root="${CORVEL_CI_BUILD:-build}"
out="${root}/battery"
mkdir -p "${out}"

"${root}/linux-x64/tests/consistency/corvel_battery" > "${out}/linux-x64.txt"
"${root}/linux-x86/tests/consistency/corvel_battery" > "${out}/linux-x86.txt"
for target in windows-x64 windows-x86; do
    "${root}/${target}/corvel-wine" "${root}/${target}/tests/consistency/corvel_battery.exe" > "${out}/${target}.txt"
done

"${root}/linux-x64/tests/consistency/corvel_battery_compare" \
    linux-x64="${out}/linux-x64.txt" linux-x86="${out}/linux-x86.txt" \
    windows-x64="${out}/windows-x64.txt" windows-x86="${out}/windows-x86.txt"
