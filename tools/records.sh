#!/usr/bin/env bash
# The records of the released versions, sealed and checked:
#
#   tools/records.sh check --version X.Y.Z   # the test released-records
#   tools/records.sh seal X.Y.Z              # tools/release.sh, once per release
#
# abi/released.txt lists every released version with a SHA-256 of each of
# its records: of abi/libcorvel.so.<version>.abi whole, and of the entries
# that the release stamped in the lists that grow from release to release
# (abi/corvel.dll.x64.exports, abi/corvel.dll.x86.exports,
# debian/libcorvel1.symbols): those whose last field is that version or an
# earlier one. Only sealing writes it, and only tools/release.sh seals.
#
# check fails
# - when a record of a released version differs from what its release wrote;
# - when abi/ holds a record of a version that is not released, or a list
#   stamps an entry with one (only the release writes records);
# - when the tree's version X.Y.Z and its changelogs disagree: between
#   releases X.Y.Z is the next version, newer than every release, and both
#   changelogs say it is unreleased (CHANGELOG.md "## X.Y.Z (unreleased)",
#   debian/changelog "X.Y.Z~dev" for UNRELEASED); at a release commit
#   X.Y.Z is the newest release and both are dated.
# Comparing the cumulative lists holds within the tree's major version; a
# new major version starts them anew.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ledger="${top}/abi/released.txt"
cumulative=(abi/corvel.dll.x64.exports abi/corvel.dll.x86.exports debian/libcorvel1.symbols)

usage() {
    echo "usage: $0 check --version X.Y.Z | seal X.Y.Z" >&2
    exit 2
}

# released : the released versions, oldest first.
released() {
    [ -e "${ledger}" ] || return 0
    awk '!/^#/ && NF { print $1 }' "${ledger}" | sort -uV
}

is_version() {
    [[ "$1" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]
}

# newer A B : whether version A comes after version B.
newer() {
    [ "$1" != "$2" ] && [ "$(printf '%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]
}

# stamped_hash FILE VERSION : the SHA-256 of the entries of FILE whose last
# field is VERSION or an earlier version, sorted.
stamped_hash() {
    awk -v upto="$2" '
        function not_after(a, b,    x, y, i) {
            split(a, x, "."); split(b, y, ".")
            for (i = 1; i <= 3; ++i) {
                if (x[i] + 0 != y[i] + 0) return x[i] + 0 < y[i] + 0
            }
            return 1
        }
        !/^#/ && $NF ~ /^[0-9]+\.[0-9]+\.[0-9]+$/ && not_after($NF, upto)
    ' "${top}/$1" | LC_ALL=C sort | sha256sum | cut -d ' ' -f 1
}

# record_hash VERSION PATH : the hash that the ledger keeps for PATH.
record_hash() {
    case "$2" in
        *.abi) sha256sum < "${top}/$2" | cut -d ' ' -f 1 ;;
        *) stamped_hash "$2" "$1" ;;
    esac
}

seal() {
    local version="$1" latest path
    is_version "${version}" || usage
    latest=$(released | tail -n 1)
    if [ -n "${latest}" ] && ! newer "${version}" "${latest}"; then
        echo "not sealed: ${version} is not newer than the latest release, ${latest}" >&2
        exit 1
    fi
    if [ ! -e "${ledger}" ]; then
        {
            echo "# The released versions and a SHA-256 of each one's records (tools/records.sh),"
            echo "# appended by tools/release.sh alone: version, hash, record."
        } > "${ledger}"
    fi
    {
        if [ -e "${top}/abi/libcorvel.so.${version}.abi" ]; then
            echo "${version} $(record_hash "${version}" "abi/libcorvel.so.${version}.abi") abi/libcorvel.so.${version}.abi"
        fi
        for path in "${cumulative[@]}"; do
            echo "${version} $(record_hash "${version}" "${path}") ${path}"
        done
    } >> "${ledger}"
    echo "sealed the records of ${version} in abi/released.txt"
}

# first_line FILE PATTERN : the first line of FILE that matches PATTERN.
first_line() {
    grep -m 1 -E "$2" "$1" || true
}

check() {
    local version="$1" latest problems=() path hash recorded major stamp heading entry
    is_version "${version}" || usage
    [ -s "${ledger}" ] || { echo "no abi/released.txt: no release is sealed" >&2; exit 1; }
    mapfile -t releases < <(released)
    latest="${releases[-1]}"
    major="${version%%.*}"

    # The sealed records as their releases wrote them.
    while read -r recorded hash path; do
        case "${recorded}" in "#"* | "") continue ;; esac
        if [ ! -e "${top}/${path}" ]; then
            problems+=("${path}, a record of ${recorded}, is gone")
        elif [ "${path%.abi}" = "${path}" ] && [ "${recorded%%.*}" != "${major}" ]; then
            continue
        elif [ "$(record_hash "${recorded}" "${path}")" != "${hash}" ]; then
            problems+=("${path}: the record of the released ${recorded} changed; restore it (git log -p -- ${path})")
        fi
    done < "${ledger}"

    # No record of a version that is not released.
    for path in "${top}"/abi/libcorvel.so.*.abi; do
        [ -e "${path}" ] || continue
        recorded=$(basename "${path}" .abi)
        recorded="${recorded#libcorvel.so.}"
        printf '%s\n' "${releases[@]}" | grep -qxF "${recorded}" ||
            problems+=("abi/$(basename "${path}"): a record of ${recorded}, which is not released; only tools/release.sh writes records")
    done
    for path in "${cumulative[@]}"; do
        while read -r stamp; do
            printf '%s\n' "${releases[@]}" | grep -qxF "${stamp}" ||
                problems+=("${path}: entries stamped ${stamp}, which is not released; only tools/release.sh stamps them")
        done < <(awk '!/^#/ && $NF ~ /^[0-9]+\.[0-9]+\.[0-9]+$/ { print $NF }' "${top}/${path}" | sort -u)
    done

    # The version and the two changelogs tell the same story.
    heading=$(first_line "${top}/CHANGELOG.md" '^## ')
    entry=$(first_line "${top}/debian/changelog" '^corvel ')
    if printf '%s\n' "${releases[@]}" | grep -qxF "${version}"; then
        [ "${version}" = "${latest}" ] ||
            problems+=("the version ${version} is an old release; the latest is ${latest}")
        [[ "${heading}" =~ ^"## ${version} ("[0-9]{4}-[0-9]{2}-[0-9]{2}")"$ ]] ||
            problems+=("CHANGELOG.md: the released ${version} is headed '${heading}', not '## ${version} (YYYY-MM-DD)'")
        [[ "${entry}" =~ ^"corvel (${version}) "[a-z] ]] && [[ "${entry}" != *UNRELEASED* ]] ||
            problems+=("debian/changelog: the released ${version} has the entry '${entry}'")
    else
        newer "${version}" "${latest}" ||
            problems+=("the version ${version} is not newer than the latest release, ${latest}")
        [ "${heading}" = "## ${version} (unreleased)" ] ||
            problems+=("CHANGELOG.md: its first section is '${heading}', not '## ${version} (unreleased)'")
        [ "${entry}" = "corvel (${version}~dev) UNRELEASED; urgency=medium" ] ||
            problems+=("debian/changelog: its first entry is '${entry}', not 'corvel (${version}~dev) UNRELEASED; urgency=medium'")
    fi
    [ "$(grep -c '^## .*(unreleased)$' "${top}/CHANGELOG.md")" -le 1 ] ||
        problems+=("CHANGELOG.md: more than one section is unreleased")

    if [ "${#problems[@]}" -gt 0 ]; then
        printf 'released-records: %s\n' "${problems[@]}" >&2
        exit 1
    fi
    echo "released-records: ${#releases[@]} releases (${releases[*]}), their records unchanged; ${version} is $(
        [ "${version}" = "${latest}" ] && echo "the latest release" || echo "unreleased")"
}

# tools/release.sh sources this file for the helpers above.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
[ "$#" -ge 1 ] || usage
case "$1" in
    check) [ "$#" -eq 3 ] && [ "$2" = --version ] || usage; check "$3" ;;
    seal) [ "$#" -eq 2 ] || usage; seal "$2" ;;
    *) usage ;;
esac
