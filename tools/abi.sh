#!/usr/bin/env bash
# The binary interface of corvel against the records of its releases in
# abi/. The build runs it, with the arguments, as the test and target
# abi-check; tools/release.sh alone records a release:
#
#   cmake --build <dir> --target abi-check      # or: ctest -R '^abi-check$'
#   tools/abi.sh record ...                     # through the target abi-record
#
# Linux x86-64: abi/libcorvel.so.<version>.abi, written by abidw (Debian
#   abigail-tools) from a build with debug information. abi-check compares
#   the fresh library with the record of every release of the same major
#   version up to its own: a removed or changed function or variable, a
#   changed layout of a type or a changed virtual table fails and prints
#   abidiff's report; additions pass and are listed.
# Windows: abi/corvel.dll.<arch>.exports, the names in the DLL's export
#   table, each with the release that first exported it. A recorded name
#   that is missing fails (a break); a name that no release has recorded is
#   an addition: listed, and it passes.
#
# Recording writes this version's records. It refuses a version that
# abi/released.txt lists (a release's records are never rewritten), and,
# within one major version, a library that breaks an earlier record.
# abidw and abidiff are needed on Linux: without them the check fails when
# CI=true and is skipped (status 77, one line saying so) elsewhere.
set -euo pipefail

usage() {
    echo "usage: $0 check|record --library FILE --version X.Y.Z [--headers DIR]... [--objdump PROGRAM --arch x64|x86]" >&2
    exit 2
}

[ "$#" -ge 1 ] || usage
action="$1"
shift
library="" version="" objdump="" arch=""
headers=()
while [ "$#" -gt 0 ]; do
    case "$1" in
        --library) library="$2" ;;
        --version) version="$2" ;;
        --headers) headers+=("$2") ;;
        --objdump) objdump="$2" ;;
        --arch) arch="$2" ;;
        *) usage ;;
    esac
    shift 2
done
case "${action}" in check|record) ;; *) usage ;; esac
[ -n "${library}" ] && [ -n "${version}" ] || usage
[ "${library%.dll}" != "${library}" ] || [ "${#headers[@]}" -gt 0 ] || usage
records=$(cd "$(dirname "$0")/../abi" && pwd)
major="${version%%.*}"
work=$(mktemp -d /tmp/corvel-abi.XXXXXX)
trap 'rm -rf "${work}"' EXIT

# A released version's records are never written again.
if [ "${action}" = record ] && grep -q "^${version//./\\.} " "${records}/released.txt" 2> /dev/null; then
    echo "not recorded: ${version} is released (abi/released.txt), and its records stay as they are" >&2
    exit 1
fi

# ---------------------------------------------------------------- Linux ---

# abi_of LIBRARY OUT : the library's ABI as abidw writes it, with the types
# of the public headers only, and without source locations or folders (a
# source is named by its file name), so that the record does not depend on
# where the tree was built.
abi_of() {
    local header_args=() dir
    for dir in "${headers[@]}"; do
        header_args+=(--headers-dir "${dir}")
    done
    abidw --no-corpus-path --no-comp-dir-path --no-show-locs --no-architecture \
        --drop-private-types "${header_args[@]}" --out-file "$2" "$1"
    sed -i "s|path='[^']*/\([^/']*\)'|path='\1'|" "$2"
    if ! grep -q '<abi-instr' "$2"; then
        echo "${1}: no debug information; configure with -DCMAKE_BUILD_TYPE=RelWithDebInfo (or Debug)" >&2
        return 1
    fi
}

# compare_elf RECORD FRESH : abidiff without the additions decides; the full
# report (additions included) is printed when there is nothing else.
compare_elf() {
    local record="$1" fresh="$2" status=0
    abidiff --no-added-syms "${record}" "${fresh}" > "${work}/report" 2>&1 || status=$?
    # abidiff's status is a bit set: 1 an error, 2 a usage error, 4 a change,
    # 8 an incompatible change.
    if [ $(( status & 3 )) -ne 0 ]; then
        echo "--- $(basename "${record}"): abidiff could not compare:"
        cat "${work}/report"
        return 1
    fi
    if [ "${status}" -ne 0 ]; then
        echo "--- $(basename "${record}"): the library breaks or changes this interface:"
        cat "${work}/report"
        return 1
    fi
    status=0
    abidiff "${record}" "${fresh}" > "${work}/report" || status=$?
    if [ "${status}" -eq 0 ]; then
        echo "--- $(basename "${record}"): the same interface"
    else
        echo "--- $(basename "${record}"): compatible, with additions:"
        cat "${work}/report"
    fi
}

elf() {
    if ! command -v abidw > /dev/null || ! command -v abidiff > /dev/null; then
        if [ "${CI:-}" = true ] || [ "${action}" = record ]; then
            echo "abidw and abidiff are missing: apt-get install abigail-tools" >&2
            exit 1
        fi
        echo "abi-check: skipped, abidw and abidiff are missing (apt-get install abigail-tools)"
        exit 77
    fi
    local fresh="${work}/fresh.abi" record recorded failed=0 found=0
    abi_of "${library}" "${fresh}"
    for record in "${records}/libcorvel.so.${major}".*.abi; do
        [ -e "${record}" ] || continue
        # Only the records of this version and of earlier ones bind it.
        recorded=$(basename "${record}" .abi)
        recorded="${recorded#libcorvel.so.}"
        [ "$(printf '%s\n' "${recorded}" "${version}" | sort -V | tail -n 1)" = "${version}" ] || continue
        found=1
        compare_elf "${record}" "${fresh}" || failed=1
    done
    if [ "${found}" -eq 0 ]; then
        echo "no record of version ${major}.x in ${records}" >&2
        [ "${action}" = record ] || exit 1
    fi
    if [ "${action}" = check ]; then
        [ "${failed}" -eq 0 ] || { echo "abi-check: FAILED" >&2; exit 1; }
        echo "abi-check: passed"
        return
    fi
    if [ "${failed}" -ne 0 ]; then
        echo "not recorded: version ${version} must stay compatible with every ${major}.x record" \
             "(a break raises the major version and so the SONAME)" >&2
        exit 1
    fi
    cp "${fresh}" "${records}/libcorvel.so.${version}.abi"
    echo "abi-record: wrote ${records}/libcorvel.so.${version}.abi"
}

# -------------------------------------------------------------- Windows ---

dll_names() {
    "${objdump}" -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^\t\[/ { print $NF }' | LC_ALL=C sort -u
}

dll() {
    [ -n "${objdump}" ] && [ -n "${arch}" ] || usage
    local record="${records}/corvel.dll.${arch}.exports" recorded_major=""
    dll_names "${library}" > "${work}/fresh"
    if [ ! -s "${work}/fresh" ]; then
        echo "${library}: no export table" >&2
        exit 1
    fi
    if [ -e "${record}" ]; then
        awk '!/^#/ { print $1 }' "${record}" | LC_ALL=C sort -u > "${work}/recorded"
        recorded_major=$(sed -n 's/^# corvel \([0-9]*\)\..*/\1/p' "${record}")
    else
        echo "no record ${record}" >&2
        [ "${action}" = record ] || exit 1
        : > "${work}/recorded"
    fi
    LC_ALL=C comm -23 "${work}/recorded" "${work}/fresh" > "${work}/missing"
    LC_ALL=C comm -13 "${work}/recorded" "${work}/fresh" > "${work}/unrecorded"
    echo "corvel.dll (${arch}): $(wc -l < "${work}/fresh") names exported," \
         "$(wc -l < "${work}/missing") recorded ones missing, $(wc -l < "${work}/unrecorded") added"
    if [ -s "${work}/missing" ]; then
        echo "--- missing from the DLL (a break):"
        c++filt < "${work}/missing" | sed 's/^/  /'
    fi
    if [ -s "${work}/unrecorded" ]; then
        echo "--- added: exported, recorded by no release yet:"
        c++filt < "${work}/unrecorded" | sed 's/^/  /'
    fi
    if [ "${action}" = check ]; then
        if [ -s "${work}/missing" ]; then
            echo "abi-check: FAILED (a name that a release exported is missing)" >&2
            exit 1
        fi
        echo "abi-check: passed"
        return
    fi
    if [ -s "${work}/missing" ] && [ "${recorded_major}" = "${major}" ]; then
        echo "not recorded: version ${version} must keep every name of the ${major}.x record" >&2
        exit 1
    fi
    # A name keeps the release it was first recorded with.
    {
        echo "# corvel ${version}, ${arch}: the names that corvel.dll exports, each with the release that first exported it (tools/abi.sh)"
        if [ -e "${record}" ]; then
            awk -v version="${version}" 'NR == FNR { if (!/^#/) since[$1] = $2; next }
                { print $1, ($1 in since ? since[$1] : version) }' "${record}" "${work}/fresh"
        else
            sed "s/\$/ ${version}/" "${work}/fresh"
        fi
    } > "${work}/record"
    mv "${work}/record" "${record}"
    echo "abi-record: wrote ${record}"
}

case "${library}" in
    *.dll) dll ;;
    *) elf ;;
esac
