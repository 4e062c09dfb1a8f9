#!/usr/bin/env bash
# Writes debian/libcorvel1.symbols from the records of the interface in abi/,
# or checks that it matches them:
#
#   tools/update-symbols.sh           # tools/release.sh, after the records
#   tools/update-symbols.sh --check   # the test debian-symbols
#
# Every ELF symbol of the newest record abi/libcorvel.so.1.*.abi is listed,
# under the first release whose record has it. Names are demangled ((c++)
# tags), so the list holds for every architecture; the records come from
# x86-64, where std::size_t and std::uint64_t are both unsigned long, and a
# name with one gets one line for 64-bit targets and one for 32-bit ones,
# where std::size_t is unsigned int and std::uint64_t unsigned long long:
# which of the two each parameter is comes from the declarations
# (tools/interface/model.json).
set -euo pipefail
cd "$(dirname "$0")/.."
symbols=debian/libcorvel1.symbols
check=0
case "${1-}" in
    --check) check=1 ;;
    "") ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

mapfile -t records < <(ls abi/libcorvel.so.1.*.abi | sort -V)
[ "${#records[@]}" -gt 0 ] || { echo "no record abi/libcorvel.so.1.*.abi" >&2; exit 1; }
work=$(mktemp -d /tmp/corvel-symbols.XXXXXX)
trap 'rm -rf "${work}"' EXIT

# on_32_bits SYMBOL : the demangled SYMBOL of x86-64 as 32-bit targets spell
# it: each unsigned long parameter declared std::uint64_t becomes unsigned
# long long, every other one unsigned int.
on_32_bits() {
    /usr/bin/python3 - "$1" << 'PYTHON'
import json
import re
import sys

symbol = sys.argv[1]
match = re.fullmatch(r"(.*?)\((.*)\)(.*)", symbol)
name, parameters, rest = match.groups()
scope, _, function = name.rpartition("::")
declared = None
with open("tools/interface/model.json", encoding="utf-8") as model:
    for operation in json.load(model)["operations"]:
        types = [parameter["type"] for parameter in operation["params"]]
        if operation["scope"] == scope and operation["name"] == function and len(types) == len(parameters.split(", ")):
            declared = types
parts = parameters.split(", ")
for index, part in enumerate(parts):
    wide = declared is not None and "uint64_t" in declared[index]
    parts[index] = part.replace("unsigned long", "unsigned long long" if wide else "unsigned int")
print(f"{name}({', '.join(parts)}){rest}")
PYTHON
}

# "name release" for each symbol, with the first release that records it.
for record in "${records[@]}"; do
    release=$(basename "${record}" .abi)
    release="${release#libcorvel.so.}"
    sed -n "s/.*<elf-symbol name='\([^']*\)'.*/\1 ${release}/p" "${record}"
done | awk '!seen[$1]++' > "${work}/first"
newest=$(basename "${records[-1]}" .abi)
sed -n "s/.*<elf-symbol name='\([^']*\)'.*/\1/p" "${records[-1]}" | LC_ALL=C sort -u > "${work}/names"

{
    echo "libcorvel.so.1 libcorvel1 #MINVER#"
    echo "* Build-Depends-Package: libcorvel-dev"
    first_release=$(basename "${records[0]}" .abi)
    echo " CORVEL_1@CORVEL_1 ${first_release#libcorvel.so.}"
    awk 'NR == FNR { since[$1] = $2; next } { print since[$1] }' "${work}/first" "${work}/names" > "${work}/since"
    c++filt < "${work}/names" | sed 's/$/@CORVEL_1/' | paste -d "\t" - "${work}/since" | LC_ALL=C sort -u |
        while IFS=$'\t' read -r symbol since; do
            case "${symbol}" in
                *"::"* | *"("* | "typeinfo "* | "vtable "*)
                    case "${symbol}" in
                        *"unsigned long"*)
                            echo " (c++|arch-bits=64)\"${symbol}\" ${since}"
                            echo " (c++|arch-bits=32)\"$(on_32_bits "${symbol}")\" ${since}"
                            ;;
                        *) echo " (c++)\"${symbol}\" ${since}" ;;
                    esac
                    ;;
                *) echo " ${symbol} ${since}" ;;
            esac
        done
} > "${work}/symbols"

if [ "${check}" -eq 1 ]; then
    if ! diff -u "${symbols}" "${work}/symbols"; then
        echo "${symbols} does not match abi/ (${newest}): restore it; tools/release.sh alone writes it" >&2
        exit 1
    fi
    echo "${symbols} matches abi/ (${newest})"
else
    mv "${work}/symbols" "${symbols}"
    echo "${symbols}: $(grep -c '^ ' "${symbols}") symbols from ${newest}"
fi
