# The Debian packages behind each script, and the function that installs the missing ones. Meant to be sourced.

build_packages=(g++ cmake ninja-build libncurses-dev liblzo2-dev libiberty-dev zlib1g-dev)

# Real programs and libraries that the tests and benchmarks open.
sample_packages=(
    libc6-i386 lib32stdc++6 lib32gcc-s1 libc6-powerpc-cross libc6.1-alpha-cross
    gcc-mingw-w64-i686-win32-runtime libz-mingw-w64 fonts-wine gzip
)

test_packages=(
    "${build_packages[@]}" "${sample_packages[@]}"
    clang libclang-rt-14-dev llvm-14 clang-format ccache mold libgtest-dev libgmock-dev
    tmux ncurses-term
    # Tools that make fixtures, or whose answers ours are compared with.
    nasm binutils binutils-multiarch binutils-mingw-w64-i686 binutils-djgpp
    binutils-ia64-linux-gnu binutils-alpha-linux-gnu
    default-jdk-headless mono-mcs mono-utils
)

fuzz_packages=("${test_packages[@]}" bubblewrap)

bench_packages=(
    "${build_packages[@]}" "${sample_packages[@]}"
    libbenchmark-dev libzydis-dev binutils binutils-mingw-w64-i686 nasm vim-tiny ripgrep python3
)

install_missing() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
