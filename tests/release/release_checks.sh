#!/usr/bin/env bash
# The checks of the records fail on the faults they are there for:
#
#   release_checks.sh SOURCE_DIR VERSION
#
# Each case changes a copy of the tree's records and changelogs, then runs
# tools/records.sh check (or tools/abi.sh check on a DLL's export table,
# read by a stand-in for objdump) and expects it to pass, or to fail with
# the message that names the fault; the last ones give tools/release.sh
# versions it must refuse.
set -euo pipefail
source_dir="$1"
version="$2"
major="${version%%.*}"
# A version of this major that no release has.
unreleased="${major}.999.0"
work=$(mktemp -d /tmp/corvel-release-checks.XXXXXX)
trap 'rm -rf "${work}"' EXIT
tree="${work}/tree"

fresh_copy() {
    rm -rf "${tree}"
    mkdir -p "${tree}/tools" "${tree}/debian"
    cp -r "${source_dir}/abi" "${tree}/abi"
    cp "${source_dir}/tools/records.sh" "${source_dir}/tools/abi.sh" "${source_dir}/tools/release.sh" "${tree}/tools/"
    cp "${source_dir}/debian/changelog" "${source_dir}/debian/libcorvel1.symbols" "${tree}/debian/"
    cp "${source_dir}/CHANGELOG.md" "${source_dir}/CMakeLists.txt" "${tree}/"
}
newest_record() {
    ls "${tree}"/abi/libcorvel.so.*.abi | sort -V | tail -n 1
}
# first_change FILE SED-SCRIPT : applies the script to FILE, which must change.
first_change() {
    cp "$1" "${work}/before"
    sed -i "$2" "$1"
    ! cmp -s "$1" "${work}/before" || { echo "case setup changed nothing in $1" >&2; exit 1; }
}

# The stand-in for objdump -p DLL: DLL is a list of names, one a line.
cat > "${work}/objdump" << 'EOF'
#!/bin/sh
echo "[Ordinal/Name Pointer] Table"
awk '{ printf "\t[%4d] %s\n", NR - 1, $0 }' "$2"
echo
EOF
chmod +x "${work}/objdump"
recorded_names() {
    awk '!/^#/ { print $1 }' "${tree}/abi/corvel.dll.x64.exports"
}

failures=0
# expect NAME passes|MESSAGE COMMAND... : runs COMMAND in the copy.
expect() {
    local name="$1" wanted="$2" status=0
    shift 2
    (cd "${tree}" && "$@") > "${work}/output" 2>&1 || status=$?
    if [ "${wanted}" = passes ]; then
        [ "${status}" -eq 0 ] && { echo "ok: ${name}: passes"; return; }
    elif [ "${status}" -ne 0 ] && grep -qF -- "${wanted}" "${work}/output"; then
        echo "ok: ${name}: fails with \"${wanted}\""
        return
    fi
    echo "FAILED: ${name}: expected ${wanted}, got status ${status}:" >&2
    sed 's/^/    /' "${work}/output" >&2
    failures=$((failures + 1))
}
records() {
    expect "$1" "$2" bash tools/records.sh check --version "${version}"
}
dll_check() {
    expect "$1" "$2" bash tools/abi.sh check --library "${work}/corvel.dll" --version "${version}" \
        --objdump "${work}/objdump" --arch x64
}

fresh_copy
records "the tree as it is" passes

fresh_copy
first_change "$(newest_record)" '0,/<elf-symbol name=/s//<elf-symbol  name=/'
records "a released ABI record edited" "the record of the released"

fresh_copy
first_change "${tree}/abi/corvel.dll.x86.exports" '0,/^[^#]/{/^[^#]/d}'
records "a released name dropped from a DLL list" "the record of the released"

fresh_copy
echo "_ZN6corvel5addedEv ${unreleased}" >> "${tree}/abi/corvel.dll.x64.exports"
records "a DLL list stamping a version before its release" "which is not released"

fresh_copy
echo " (c++)\"corvel::added()@CORVEL_1\" ${unreleased}" >> "${tree}/debian/libcorvel1.symbols"
records "the Debian symbols stamping a version before its release" "which is not released"

fresh_copy
cp "$(newest_record)" "${tree}/abi/libcorvel.so.${unreleased}.abi"
records "a record of a version before its release" "a record of ${unreleased}, which is not released"

fresh_copy
first_change "${tree}/abi/released.txt" '0,/^[0-9]/s/^\([0-9.]* \)./\1-/'
records "a hash of the ledger edited" "the record of the released"

fresh_copy
first_change "${tree}/CHANGELOG.md" "0,/^## /s/^## .*/## ${version} (someday)/"
records "CHANGELOG.md headed neither unreleased nor dated" "CHANGELOG.md:"

fresh_copy
first_change "${tree}/debian/changelog" "1s/.*/corvel (${version}) UNRELEASED; urgency=medium/"
records "debian/changelog at the plain version for UNRELEASED" "debian/changelog:"

fresh_copy
{ recorded_names; echo _ZN6corvel5addedEv; } > "${work}/corvel.dll"
dll_check "a DLL exporting a name that no release recorded" passes
grep -q "added: exported, recorded by no release yet" "${work}/output" ||
    { echo "FAILED: the added name is not listed" >&2; failures=$((failures + 1)); }

recorded_names | sed 1d > "${work}/corvel.dll"
dll_check "a DLL missing a recorded name" "missing from the DLL (a break)"

# The release command refuses before it writes anything (the copy is no git
# tree, so a case that got as far as the tree's state would fail otherwise).
release() {
    expect "$1" "$2" bash tools/release.sh "${@:3}"
}
latest=$(awk '!/^#/ && NF { print $1 }' "${source_dir}/abi/released.txt" | sort -V | tail -n 1)
fresh_copy
release "a version released already" "${latest} is released already" "${latest}"
release "a version older than the latest release" "0.0.1 is not newer than the latest release" 0.0.1
release "a new major version" "is a new major version" "$((major + 1)).0.0"
release "a next version of a new major version" "the next version $((major + 1)).0.0 is a new major version" \
    "${unreleased}" --next "$((major + 1)).0.0"
cmp -s "${source_dir}/CMakeLists.txt" "${tree}/CMakeLists.txt" ||
    { echo "FAILED: a refused release changed CMakeLists.txt" >&2; failures=$((failures + 1)); }

[ "${failures}" -eq 0 ] || { echo "${failures} cases failed" >&2; exit 1; }
echo "all cases behave"
