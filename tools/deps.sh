# Shared by tools/test and tools/play: installs the Debian packages that are missing.
# Sourced, not run.
VELMORA_PACKAGES=(
  g++ libc++-16-dev libc++abi-16-dev cmake ninja-build pkg-config python3
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libfreetype-dev libstb-dev nlohmann-json3-dev libbson-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libglm-dev rapidjson-dev
  fonts-paratype fonts-noto-color-emoji
  clang-16 libclang-rt-16-dev libpng-dev libjpeg62-turbo-dev libcgal-dev libqhull-dev
  libcurl4-openssl-dev libcpp-httplib-dev libpugixml-dev
  # The tests' TLS loopback server makes its certificates at run time through OpenSSL.
  libssl-dev
)

# Build jobs: at most min(nproc, 8) unless VELMORA_JOBS says otherwise.
velmora_jobs() {
  if [ -n "${VELMORA_JOBS:-}" ]; then echo "$VELMORA_JOBS"; return; fi
  local n; n="$(nproc)"
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}

# Compiler launcher: ccache when the machine has it (it is optional; nothing requires it).
velmora_launcher_args() {
  if command -v ccache >/dev/null 2>&1; then
    echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
  fi
}

velmora_install_missing() {
  local missing=()
  for p in "${VELMORA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    # sudo resets the environment, so the front end is passed through env inside it.
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
