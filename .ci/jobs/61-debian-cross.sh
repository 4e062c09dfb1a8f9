#!/usr/bin/env bash
# The library's Debian packaging cross-built for a 64-bit and a 32-bit
# architecture other than the host's (arm64 and armhf, with Debian's cross
# compilers and the profiles nocheck and nopython), up to dh_makeshlibs:
# there dpkg-gensymbols holds each build to debian/libcorvel1.symbols, whose
# std::size_t lines differ by pointer width (every symbol listed must be
# there; at a release, every symbol there must be listed). The steps after it would need
# the target's C library installed as a foreign-architecture package, which
# would also be found by the programs that the cross presets run under
# qemu-user, in place of the cross compilers' own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source_dir=$(ci_root)
work=$(mktemp -d /tmp/corvel-debian-cross.XXXXXX)
trap 'rm -rf "${work}"' EXIT
export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" DEB_BUILD_PROFILES="nocheck nopython"

for arch in arm64 armhf; do
    echo "--- ${arch}"
    git clone --quiet "${source_dir}" "${work}/${arch}/corvel"
    (
        cd "${work}/${arch}/corvel"
        # dh's own sequence for binary-arch, overrides included, run up to
        # and including dh_makeshlibs (dh no longer stops by itself).
        DH_NO_ACT=1 dpkg-architecture -a "${arch}" -c debian/rules binary-arch 2> /dev/null \
            | sed -n 's/^   //p' | grep -v '^create-stamp ' | sed '/^dh_makeshlibs /q' > ../steps
        grep -q '^dh_makeshlibs ' ../steps
        # The options dh hands to the commands of an override target (separated
        # by the character 0x1e).
        DH_INTERNAL_OPTIONS=$'-a\x1e-O--buildsystem=cmake' dpkg-architecture -a "${arch}" -c fakeroot sh -e ../steps
    ) > "${work}/${arch}.log" 2>&1 || {
        tail -n 60 "${work}/${arch}.log" >&2
        echo "the ${arch} packaging failed" >&2
        exit 1
    }
    grep -E 'dpkg-gensymbols' "${work}/${arch}.log" || true
    objdump -f "${work}/${arch}"/corvel/debian/libcorvel1/usr/lib/*/libcorvel.so.1.* | grep 'file format'
    test -s "${work}/${arch}/corvel/debian/libcorvel1/DEBIAN/symbols"
done
echo "arm64 and armhf packaging: symbols as recorded"
