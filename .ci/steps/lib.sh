# Helpers shared by the CI steps (sourced, not run).

# need PACKAGE... : installs the Debian packages that are not installed yet.
need() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "${pkg}" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("${pkg}")
        fi
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "installing: ${missing[*]}"
        if [ ! -e /tmp/.corvel-apt-updated ]; then
            apt-get update -q
            touch /tmp/.corvel-apt-updated
        fi
        apt-get install -y -q "${missing[@]}"
    fi
}
