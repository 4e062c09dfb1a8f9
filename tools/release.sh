#!/usr/bin/env bash
# Makes the release commit of corvel, then opens the next version:
#
#   tools/release.sh X.Y.Z [--next A.B.C | --no-next] [--date YYYY-MM-DD]
#   tools/release.sh --open A.B.C
#
# The release commit sets project(VERSION X.Y.Z), dates the CHANGELOG.md
# section "(unreleased)" as "## X.Y.Z (YYYY-MM-DD)", replaces the UNRELEASED
# entry of debian/changelog with the release entry, writes the records of
# the interface (tools/write-records.sh: the abidw record of Linux x86-64,
# both DLL export lists and debian/libcorvel1.symbols, names first exported
# now stamped X.Y.Z) and seals them in abi/released.txt (tools/records.sh).
# A second commit then opens the next version, X.(Y+1).0 unless --next
# names another: project(VERSION), "## A.B.C (unreleased)" and
# "A.B.C~dev" for UNRELEASED. --no-next stops after the release commit;
# --open makes only the second commit, on a tree at a release.
#
# It refuses a tree with uncommitted changes, a version that is released
# already or not newer than the latest release, and a new major version
# (which renames the library and its package). tools/RELEASING.md has the
# steps around it.
set -euo pipefail
cd "$(dirname "$0")/.."
# is_version, newer A B and released (oldest first).
source tools/records.sh

usage() {
    echo "usage: $0 X.Y.Z [--next A.B.C | --no-next] [--date YYYY-MM-DD]" >&2
    echo "       $0 --open A.B.C" >&2
    exit 2
}
fail() {
    echo "release: $*" >&2
    exit 1
}

project_version() {
    sed -n 's/^project(corvel VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt
}
latest_release() {
    released | tail -n 1
}
set_project_version() {
    sed -i "s/^project(corvel VERSION [0-9.]* /project(corvel VERSION $1 /" CMakeLists.txt
    [ "$(project_version)" = "$1" ] || fail "could not set project(VERSION $1) in CMakeLists.txt"
}
maintainer() {
    sed -n 's/^ -- \(.*>\)  .*/\1/p' debian/changelog | head -n 1
}
# debian_entry VERSION DISTRIBUTION DATE TEXT : one debian/changelog entry.
debian_entry() {
    printf 'corvel (%s) %s; urgency=medium\n\n' "$1" "$2"
    printf '%s\n' "$4" | fold -s -w 72 | sed -e 's/ *$//' -e '1s/^/  * /' -e '2,$s/^/    /'
    printf '\n -- %s  %s\n\n' "$(maintainer)" "$3"
}
# without_first_entry FILE : debian/changelog without its first entry.
without_first_entry() {
    awk 'done { print; next } /^ -- / { trailer = 1; next } trailer && /^$/ { done = 1 }' "$1"
}
require_clean_tree() {
    git rev-parse --is-inside-work-tree > /dev/null 2>&1 || fail "not in a git work tree"
    [ -z "$(git status --porcelain)" ] || fail "the tree has uncommitted changes:
$(git status --short)"
}
commit() {
    git add -A CMakeLists.txt CHANGELOG.md debian abi
    git commit --quiet -m "$1" -m "$2"
    git log --oneline -n 1
}

# open_next VERSION : the commit that opens VERSION for development.
open_next() {
    local next="$1" current date
    current=$(project_version)
    is_version "${next}" || usage
    [ "${current}" = "$(latest_release)" ] || fail "the tree is at ${current}, not at a release"
    newer "${next}" "${current}" || fail "${next} is not newer than ${current}"
    [ "${next%%.*}" = "${current%%.*}" ] || fail "${next} is a new major version; this command keeps to ${current%%.*}.x"
    set_project_version "${next}"
    awk -v heading="## ${next} (unreleased)" '!done && /^## / { print heading; print ""; done = 1 } { print }' \
        CHANGELOG.md > CHANGELOG.md.new
    mv CHANGELOG.md.new CHANGELOG.md
    date=$(date -u -R)
    {
        debian_entry "${next}~dev" UNRELEASED "${date}" \
            "Development of ${next}, not a release: tools/release.sh replaces this entry with the release entry."
        cat debian/changelog
    } > debian/changelog.new
    mv debian/changelog.new debian/changelog
    tools/records.sh check --version "${next}"
    commit "Open ${next} for development" \
        "Between releases the tree carries the next version, unreleased in both
changelogs, so that nothing built from it claims to be ${current}."
}

release() {
    local version="$1" next="$2" day="$3" current latest stamp heading
    current=$(project_version)
    latest=$(latest_release)
    is_version "${version}" || usage
    if released | grep -qxF "${version}"; then
        fail "${version} is released already; its records stay as they are"
    fi
    newer "${version}" "${latest}" || fail "${version} is not newer than the latest release, ${latest}"
    [ "${version%%.*}" = "${latest%%.*}" ] ||
        fail "${version} is a new major version, which renames the library and its package; not done here"
    [ -z "${next}" ] || newer "${next}" "${version}" || fail "the next version ${next} is not newer than ${version}"
    # open_next refuses it too, but only after the release commit: refused
    # here, nothing is half done.
    [ -z "${next}" ] || [ "${next%%.*}" = "${version%%.*}" ] ||
        fail "the next version ${next} is a new major version; this command keeps to ${version%%.*}.x"
    # The tree as development leaves it: the changelogs say ${current} is unreleased.
    tools/records.sh check --version "${current}" > /dev/null || fail "the tree is not ready for a release (above)"
    require_clean_tree

    stamp=$(date -u -d "${day} $(date -u +%T)" -R)
    heading="## ${current} (unreleased)"
    grep -qxF "${heading}" CHANGELOG.md || fail "CHANGELOG.md has no section '${heading}'"
    set_project_version "${version}"
    awk -v from="${heading}" -v to="## ${version} (${day})" '$0 == from { $0 = to } { print }' \
        CHANGELOG.md > CHANGELOG.md.new
    mv CHANGELOG.md.new CHANGELOG.md
    {
        debian_entry "${version}" unstable "${stamp}" "Release ${version} (CHANGELOG.md lists its changes)."
        without_first_entry debian/changelog
    } > debian/changelog.new
    mv debian/changelog.new debian/changelog

    tools/write-records.sh
    tools/records.sh seal "${version}"
    tools/records.sh check --version "${version}"
    commit "Release ${version}" \
        "Dates CHANGELOG.md and debian/changelog, writes the records of the
interface of ${version} (the ABI of Linux x86-64, both DLL export lists and
the Debian symbols, each name first exported now stamped ${version}) and
seals them in abi/released.txt, so that no later change rewrites them
unnoticed."
    [ -z "${next}" ] || open_next "${next}"
}

[ "$#" -ge 1 ] || usage
if [ "$1" = --open ]; then
    [ "$#" -eq 2 ] || usage
    require_clean_tree
    open_next "$2"
    exit
fi
version="$1"
shift
is_version "${version}" || usage
next="${version%.*}"
next="${next%.*}.$(( $(echo "${version}" | cut -d . -f 2) + 1 )).0"
day=$(date -u +%F)
while [ "$#" -gt 0 ]; do
    case "$1" in
        --next) [ "$#" -ge 2 ] || usage; next="$2"; is_version "${next}" || usage; shift 2 ;;
        --no-next) next=""; shift ;;
        --date) [ "$#" -ge 2 ] && [[ "$2" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || usage; day="$2"; shift 2 ;;
        *) usage ;;
    esac
done
release "${version}" "${next}" "${day}"
