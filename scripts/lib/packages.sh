# Installs the Debian packages that are missing: with apt-get when running as root,
# otherwise prints the command that would install them and fails. The packages are
# those of scripts/packages (the build and the previews), with --tests also those of
# scripts/test-packages, and any named.
# Usage: ensure_packages [--tests] [extra-package ...]
ensure_packages() {
  local root lists list missing=()
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  lists=("$root/scripts/packages")
  if [ "${1:-}" = --tests ]; then
    lists+=("$root/scripts/test-packages")
    shift
  fi
  list=$(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
  for pkg in $list "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}" >/dev/null ||
      { apt-get update -q >/dev/null &&
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}" >/dev/null; }
  else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}
