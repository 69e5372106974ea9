# Installs the Debian packages the build needs when any is missing.
ardo_packages=(
  build-essential cmake pkg-config clang-format
  qt6-base-dev libgl-dev
  libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth openbox xdotool x11-utils
  poppler-utils
  strace imagemagick
  desktop-file-utils appstream dpkg-dev file man-db
)

ensure_packages() {
  local missing=()
  for p in "${ardo_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}
