#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2 and its image, ttf and mixer libraries, freetype, harfbuzz, libpng,
# zlib, libwebp, Ogg Vorbis, the JSON headers, OpenSSL's libcrypto) with emscripten, from Debian's source packages of
# the versions in scripts/web-versions.txt, into a cache folder outside the build tree:
#
#   scripts/web-deps.sh            prints the prefix to hand to CMake (after building it when missing)
#
# The cache is $STYLEDUEL_WEB_DEPS, else ~/.cache/styleduel-web-deps; one prefix per key (the versions file, the
# patches in scripts/web-patches/, the recipe number below and the emscripten version), so a change of any of them builds afresh and an unchanged key
# costs nothing. A build that stopped half way goes on from the last library it finished.
# The sources come through a private sources list and lists folder inside the cache: the machine's apt set-up is
# left as it was. One thread in everything: the page needs no shared memory between threads.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
versions_file="$here/web-versions.txt"
jobs="${STYLEDUEL_JOBS:-$(nproc)}"
root="${STYLEDUEL_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/styleduel-web-deps}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's JS optimizer needs Debian's acorn

# Raise it whenever a change below builds different libraries.
recipe=3
emcc_version="$(emcc --version | sed -n 1p)"  # reads it all: head would cut the pipe under pipefail
key="$( (cat "$versions_file" "$here"/web-patches/*.patch; echo "recipe $recipe"; echo "$emcc_version") | sha256sum |
  cut -c1-16)"
out="$root/$key"
prefix="$out/prefix"
if [ -f "$out/done" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web-deps: $*" >&2; }
log "building the web libraries into $out (key $key)"
mkdir -p "$root/apt/lists/partial" "$root/apt/archives/partial" "$out"
mkdir -p "$out/src" "$out/build" "$prefix"

# ---- sources: a private list of Debian's source archives, read by apt-get with its own state folders ----
# The archives are the ones this machine's apt already takes its Debian packages from (its own mirror and
# suites), each turned into a deb-src entry.
python3 - "$root/apt/sources.list" <<'PY'
import glob, sys
keyring = "/usr/share/keyrings/debian-archive-keyring.gpg"
entries = []
def add(uri, suites, components):
    for suite in suites:
        line = f"deb-src [signed-by={keyring}] {uri} {suite} {' '.join(components)}"
        if line not in entries:
            entries.append(line)
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in open(path).read().split("\n\n"):
        fields = {}
        for raw in stanza.splitlines():
            if raw.startswith("#") or ":" not in raw:
                continue
            key, value = raw.split(":", 1)
            fields[key.strip().lower()] = value.split()
        if "deb" in fields.get("types", []) and fields.get("signed-by") == [keyring]:
            for uri in fields.get("uris", []):
                add(uri, fields.get("suites", []), fields.get("components", ["main"]))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for raw in lines:
        words = raw.split("#", 1)[0].split()
        if len(words) < 4 or words[0] != "deb":
            continue
        words = [w for w in words[1:] if not w.startswith("[")]
        if len(words) >= 3 and ("debian" in words[0]):
            add(words[0], [words[1]], words[2:])
if not entries:
    sys.exit("web-deps: this machine's apt lists no Debian archive to take the sources from")
open(sys.argv[1], "w").write("\n".join(entries) + "\n")
PY
apt_opts=(-q -o "Dir::Etc::SourceList=$root/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt" -o Dir::Cache::pkgcache=
  -o Dir::Cache::srcpkgcache=)
# apt's download sandbox user cannot write where root's temporary files go on some machines; as root, fetch
# as root (a normal user fetches as itself anyway).
if [ "$(id -u)" -eq 0 ]; then apt_opts+=(-o APT::Sandbox::User=root); fi
for attempt in 1 2 3; do
  apt-get "${apt_opts[@]}" update >&2 && break
  [ "$attempt" -lt 3 ] || { log "apt-get update of the source lists failed"; exit 1; }
  sleep $((attempt * 5))
done

# The newest Debian revision of an upstream version (or of a series: "3.0" takes the newest 3.0.x).
resolve() {
  local pkg="$1" want="$2" best="" v up
  while read -r v; do
    up="${v#*:}"
    up="${up%-*}"
    up="${up%%[+~]*}"
    up="${up%.dfsg}"
    if [ "$up" = "$want" ] || [[ "$up" == "$want".* ]]; then
      if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
    fi
  done < <(apt-cache "${apt_opts[@]}" showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p')
  [ -n "$best" ] || { log "no source of $pkg $want in Debian's archive"; return 1; }
  echo "$best"
}

declare -A srcdir
: >"$out/resolved.txt"
while read -r pkg want; do
  case "$pkg" in '' | '#'*) continue ;; esac
  srcdir[$pkg]="$out/src/$pkg"
  ver="$(resolve "$pkg" "$want")"
  log "$pkg $ver"
  echo "$pkg $ver" >>"$out/resolved.txt"
  [ -f "$out/src/$pkg.ok" ] && continue
  rm -rf "${srcdir[$pkg]}"
  (cd "$out/src" && apt-get "${apt_opts[@]}" source --download-only "$pkg=$ver" >&2)
  (cd "$out/src" && dpkg-source --no-check -x "${pkg}_${ver#*:}.dsc" "$pkg" >/dev/null)
  # Our own changes to a package, scripts/web-patches/<package>-*.patch (each says why).
  for p in "$here/web-patches/$pkg"-*.patch; do
    [ -f "$p" ] || continue
    log "$pkg: applying $(basename "$p")"
    patch -d "${srcdir[$pkg]}" -p1 --quiet <"$p" >&2
  done
  touch "$out/src/$pkg.ok"
done <"$versions_file"

# ---- builds: static libraries, release, no threads, into one prefix ----
flags="-O2"
cmake_build() {
  local name="$1" src="$2"
  shift 2
  [ -f "$out/build/$name.ok" ] && return 0
  log "building $name"
  emcmake cmake -S "$src" -B "$out/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$out/build/$name.log" 2>&1 ||
    { tail -n 40 "$out/build/$name.log" >&2; exit 1; }
  cmake --build "$out/build/$name" -j"$jobs" >>"$out/build/$name.log" 2>&1 &&
    cmake --install "$out/build/$name" >>"$out/build/$name.log" 2>&1 ||
    { tail -n 40 "$out/build/$name.log" >&2; exit 1; }
  touch "$out/build/$name.ok"
}

# zlib's CMake project insists on a shared library, which emscripten has not: its few sources by hand.
if [ ! -f "$out/build/zlib.ok" ]; then
  log "building zlib"
  mkdir -p "$out/build/zlib" "$prefix/lib" "$prefix/include"
  (
    cd "${srcdir[zlib]}"
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
      uncompr zutil; do
      emcc $flags -c "$f.c" -o "$out/build/zlib/$f.o"
    done
    emar rcs "$prefix/lib/libz.a" "$out/build/zlib"/*.o
    cp zlib.h zconf.h "$prefix/include/"
  ) >"$out/build/zlib.log" 2>&1 || { tail -n 40 "$out/build/zlib.log" >&2; exit 1; }
  touch "$out/build/zlib.ok"
fi
cmake_build libpng "${srcdir[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=
cmake_build freetype "${srcdir[freetype]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# The shaper SDL2_ttf lays text out with, as Debian's SDL2_ttf does (kerning and ligatures from the fonts' own
# tables, the scripts that need shaping): the desktop's text and the page's are the same pixels. The check of
# FreeType's variation calls links the static FreeType, which needs zlib.
cmake_build harfbuzz "${srcdir[harfbuzz]}" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF -DHB_BUILD_UTILS=OFF \
  -DCMAKE_REQUIRED_LIBRARIES="$prefix/lib/libz.a"
cmake_build libwebp "${srcdir[libwebp]}" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
  -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
  -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF -DWEBP_ENABLE_SIMD=OFF
# CMake's type-size checks cannot read emscripten's output: wasm32's sizes, given.
sizes=()
for t in INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t#*:}")
done
cmake_build libogg "${srcdir[libogg]}" -DINSTALL_DOCS=OFF "${sizes[@]}" -DHAVE_U_INT16_SIZE= -DHAVE_U_INT32_SIZE=
cmake_build libvorbis "${srcdir[libvorbis]}" -DOGG_ROOT="$prefix" -DOGG_LIBRARY="$prefix/lib/libogg.a" \
  -DOGG_INCLUDE_DIR="$prefix/include"
cmake_build sdl2 "${srcdir[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF
cmake_build sdl2_image "${srcdir[libsdl2-image]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_build sdl2_ttf "${srcdir[libsdl2-ttf]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_build sdl2_mixer "${srcdir[libsdl2-mixer]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
cmake_build nlohmann_json "${srcdir[nlohmann-json3]}" -DJSON_BuildTests=OFF -DJSON_Install=ON

# OpenSSL's own configure, for libcrypto only (the game takes its SHA-256): no assembly, threads, sockets or
# engines; the generic 32-bit target is what wasm32 is to it.
[ -f "$out/build/openssl.ok" ] || (
  set -e
  log "building openssl (libcrypto)"
  cd "${srcdir[openssl]}"
  emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests no-sock \
    no-afalgeng no-ui-console no-async --prefix="$prefix" --libdir=lib -O2 >"$out/build/openssl.log" 2>&1
  sed -i 's|^CROSS_COMPILE=.*$|CROSS_COMPILE=|' Makefile
  emmake make -j"$jobs" build_generated libcrypto.a >>"$out/build/openssl.log" 2>&1
  mkdir -p "$prefix/lib/pkgconfig"
  cp libcrypto.a "$prefix/lib/"
  cp -r include/openssl "$prefix/include/"
  touch "$out/build/openssl.ok"
) || { tail -n 40 "$out/build/openssl.log" >&2; exit 1; }

rm -rf "$out/src" "$out/build"  # the prefix is all that is kept
touch "$out/done"
log "done"
echo "$prefix"
