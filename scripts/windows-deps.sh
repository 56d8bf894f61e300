# The Windows build's libraries, built from Debian's own source packages with
# MinGW-w64 and kept outside the checkout. Source it after setup.sh; each
# ensure_* function prints the install folder on standard output, all else on
# standard error.

WINDOWS_BUILD_PACKAGES="cmake make dpkg-dev patch xz-utils g++-mingw-w64-x86-64-posix mingw-w64-tools
  binutils-mingw-w64-x86-64 libz-mingw-w64-dev unicode-cldr-core python3 python3-numpy python3-pil nsis"

MINGW_HOST=x86_64-w64-mingw32
# The posix flavour: std::thread and std::mutex need it.
MINGW_CC=$MINGW_HOST-gcc-posix
MINGW_CXX=$MINGW_HOST-g++-posix
WINDOWS_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/glimclock

# Only what the program uses: core, base and net (wxURL for the update check),
# accessibility for screen readers, no image formats but XPM (which wx reads
# itself), no XML. SVG needs libpng, so it goes too.
WXMSW_OPTIONS=(--disable-shared --enable-unicode --with-msw --enable-accessibility
  --without-libpng --without-libjpeg --without-libtiff --without-expat --without-liblzma
  --with-zlib=sys --without-opengl --disable-xrc --disable-svg --disable-webview
  --disable-mediactrl --disable-stc --disable-aui --disable-propgrid --disable-ribbon
  --disable-richtext --disable-html --disable-debugreport --disable-debug_flag --enable-optimise)
GTEST_MSW_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DBUILD_SHARED_LIBS=OFF)

log() { echo "$@" >&2; }

# The URI of the machine's own Debian archive, as apt knows it.
debian_mirror() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-cache policy | awk -v suite="$codename/main" '$3 == suite { print $2; exit }'
}

# apt, pointed at a source list and index folder of our own, so the machine's
# apt configuration and its package lists stay as they are.
APT_DIR=$WINDOWS_CACHE/apt
own_apt() {
    apt-get -o Dir::Etc::sourcelist="$APT_DIR/sources.list" -o Dir::Etc::sourceparts=- \
        -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" "$@"
}
own_apt_cache() {
    apt-cache -o Dir::Etc::sourcelist="$APT_DIR/sources.list" -o Dir::Etc::sourceparts=- \
        -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" "$@"
}

SOURCES_UPDATED=
update_source_lists() {
    [ -n "$SOURCES_UPDATED" ] && return 0
    local mirror codename keyring=/usr/share/keyrings/debian-archive-keyring.gpg opts=
    mirror=$(debian_mirror)
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    if [ -z "$mirror" ]; then
        log "No Debian archive for $codename/main in the machine's apt sources"
        return 1
    fi
    [ -f "$keyring" ] && opts="[signed-by=$keyring] "
    mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
    printf 'deb-src %s%s %s main\ndeb-src %s%s %s-updates main\n' \
        "$opts" "$mirror" "$codename" "$opts" "$mirror" "$codename" >"$APT_DIR/sources.list"
    # Offline, the lists from the last run still name the versions cached.
    if ! own_apt update -qq >&2; then
        ls "$APT_DIR"/lists/*Sources* >/dev/null 2>&1 || return 1
        log "Could not refresh the source lists; using the last ones"
    fi
    SOURCES_UPDATED=1
}

# The newest version of a source package the lists offer.
source_version() {
    local best= v
    for v in $(own_apt_cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }'); do
        if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
    done
    [ -n "$best" ] || { log "No source package $1 in the lists"; return 1; }
    echo "$best"
}

# fetch_source PACKAGE VERSION DIR: unpacks the package's source into DIR with
# those of Debian's patches that apply.
fetch_source() {
    local pkg=$1 version=$2 dir=$3 dl p
    dl=$WINDOWS_CACHE/download
    rm -rf "$dl"
    mkdir -p "$dl"
    (cd "$dl" && own_apt source -qq --download-only "$pkg=$version" >&2)
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    dpkg-source --skip-patches --no-copy -x "$dl"/*.dsc "$dir" >&2
    rm -rf "$dl"
    [ -f "$dir/debian/patches/series" ] || return 0
    for p in $(sed -e 's/#.*//' -e 's/[[:space:]].*//' "$dir/debian/patches/series"); do
        if (cd "$dir" && patch -p1 -N -s --dry-run <"debian/patches/$p" >/dev/null 2>&1); then
            (cd "$dir" && patch -p1 -N -s <"debian/patches/$p" >&2)
            log "Applied Debian's $p"
        else
            log "Left out Debian's $p: it does not apply"
        fi
    done
}

options_hash() {
    { printf '%s\n' "$@"; "$MINGW_CXX" --version | head -1; } | sha256sum | cut -c1-12
}

# with_cache_lock NAME FUNCTION ARGS: one build of a library at a time,
# across runs.
with_cache_lock() {
    local name=$1
    shift
    mkdir -p "$WINDOWS_CACHE"
    (
        flock 9
        "$@"
    ) 9>"$WINDOWS_CACHE/$name.lock"
}

build_wxmsw() {
    local version prefix src
    update_source_lists
    version=$(source_version wxwidgets3.2)
    prefix="$WINDOWS_CACHE/wxmsw-$version-$(options_hash "${WXMSW_OPTIONS[@]}")"
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        return 0
    fi
    log "Building wxMSW $version into $prefix (about a quarter of an hour on two cores)"
    rm -rf "$prefix"
    src="$WINDOWS_CACHE/src/wxwidgets3.2-$version"
    fetch_source wxwidgets3.2 "$version" "$src"
    mkdir -p "$src/build-msw"
    local start=$SECONDS
    (
        cd "$src/build-msw"
        ../configure --host=$MINGW_HOST --build="$(dpkg-architecture -qDEB_BUILD_GNU_TYPE)" \
            --prefix="$prefix" CC="$MINGW_CC" CXX="$MINGW_CXX" "${WXMSW_OPTIONS[@]}" >&2
        make -j"$(nproc)" >&2
        make install >&2
    )
    rm -rf "$src"
    touch "$prefix/.complete"
    log "wxMSW built in $((SECONDS - start)) s"
    echo "$prefix"
}

build_gtest_msw() {
    local version prefix src
    update_source_lists
    version=$(source_version googletest)
    prefix="$WINDOWS_CACHE/gtest-msw-$version-$(options_hash "${GTEST_MSW_OPTIONS[@]}")"
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        return 0
    fi
    log "Building GoogleTest $version into $prefix"
    rm -rf "$prefix"
    src="$WINDOWS_CACHE/src/googletest-$version"
    fetch_source googletest "$version" "$src"
    cmake -S "$src" -B "$src/build-msw" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "${GTEST_MSW_OPTIONS[@]}" >&2
    cmake --build "$src/build-msw" -j"$(nproc)" >&2
    cmake --install "$src/build-msw" >&2
    rm -rf "$src"
    touch "$prefix/.complete"
    echo "$prefix"
}

ensure_wxmsw() { with_cache_lock wxmsw build_wxmsw; }
ensure_gtest_msw() { with_cache_lock gtest build_gtest_msw; }
