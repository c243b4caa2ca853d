#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a throw-away root and uses the program from
# there as a user would: package_test.sh BUILD_DIR MAKE_FACE_PICTURE
set -euo pipefail
build=$1
make_face_picture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing may point the installed program back at the build tree.
unset CUBEWISE_RESOURCES XDG_DATA_HOME
export CUBEWISE_DATA=$work/data HOME=$work/home

fail() {
    echo "package test: $*" >&2
    exit 1
}

expect_eq() {  # what, got, wanted
    [ "$2" = "$3" ] || fail "$1: got '$2', wanted '$3'"
}

subcommand_lines() {  # PROGRAM: the "name  summary" lines of its --help
    "$1" --help | sed -n '/^Subcommands:/,/^$/ s/^  \([a-z][a-z-]*\)  */\1 /p'
}

# Every command of a helper program is listed by the front, with the helper's own summary,
# and reaches the helper.
front_lines=$(subcommand_lines "$build/bin/cubewise")
for helper in "$build"/libexec/cubewise/*; do
    while read -r name summary; do
        grep -qxF "$name $summary" <<<"$front_lines" ||
            fail "the front's --help lacks '$name $summary' of $(basename "$helper")"
        expect_eq "cubewise $name --help" "$("$build/bin/cubewise" "$name" --help | head -1)" \
            "$("$helper" "$name" --help | head -1)"
    done < <(subcommand_lines "$helper")
done

# The build tree finds its resources next to its programs, the helpers' included.
log=$("$build/bin/cubewise" solve -v --engine classic "$("$build/bin/cubewise" state --size 3 "R U F'")" 2>&1 >/dev/null)
grep -q "tables loaded" <<<"$log" && ! grep -q "unusable" <<<"$log" ||
    fail "the build tree's 3x3x3 tables were not used: $log"
"$build/bin/cubewise" app --headless --frames 5 >/dev/null 2>&1 || fail "app in the build tree failed"

# The package, made apart from build/ so a `make package` at the same time is not disturbed.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/cubewise_*.deb)
info=$(dpkg-deb -I "$deb")
grep -q '^ Section: games$' <<<"$info" || fail "no section"
grep -q '^ Depends:.*libc6 (>= ' <<<"$info" || fail "Depends lacks the shared libraries: $info"
grep -q '^ Depends:.*libopencv-core' <<<"$info" || fail "Depends lacks OpenCV: $info"
grep -q '^ Depends:.*libsdl2' <<<"$info" || fail "Depends lacks SDL: $info"

root=$work/root
dpkg -x "$deb" "$root"
usr=$root/usr
cw=$usr/bin/cubewise
version=$(sed -n 's/^ Version: //p' <<<"$info")
expect_eq "--version" "$("$cw" --version)" "cubewise $version"
[ -f "$usr/share/doc/cubewise/copyright" ] || fail "no licence file"

# The front loads neither the camera's nor the window's libraries.
if ldd "$cw" | grep -Ei 'opencv|sdl'; then fail "the front links OpenCV or SDL"; fi

# Every subcommand --help lists has a manual page, and the front has one.
commands=$("$cw" --help | sed -n '/^Subcommands:/,/^$/ s/^  \([a-z][a-z-]*\) .*/\1/p')
[ "$(wc -w <<<"$commands")" -ge 7 ] || fail "--help lists only: $commands"
for page in cubewise $(sed 's/^/cubewise-/' <<<"$commands"); do
    man="$usr/share/man/man1/$page.1.gz"
    [ -f "$man" ] || fail "no manual page $page"
    zcat "$man" | grep -q "^\.TH ${page^^} \"1\"" || fail "manual page $page has a wrong title"
done

# Whether a solve input string of an n x n x n cube has one colour on each face (a 2x2x2 may
# end in any orientation).
one_colour_faces() {  # size state
    local n=$(($1 * $1)) face
    for face in 0 1 2 3 4 5; do
        [ "$(fold -w1 <<<"${2:$((face * n)):$n}" | sort -u | wc -l)" -eq 1 ] || return 1
    done
}

# A solve of each size, checked by applying the solution to the scramble.
scramble="R U F' D2 L B' U2 R'"
for size in 2 3 4; do
    state=$("$cw" state --size $size "$scramble")
    # The engine is a 3x3x3 option; every order also solves without one.
    engines=default
    [ $size -eq 3 ] && engines="default classic twophase"
    for engine in $engines; do
        option=()
        [ $engine = default ] || option=(--engine $engine)
        moves=$("$cw" solve "${option[@]}" "$state") || fail "solve $size ($engine) failed"
        [ -n "$moves" ] || fail "solve $size ($engine) gave no moves"
        after=$("$cw" state --size $size "$scramble $moves")
        one_colour_faces $size "$after" || fail "solve $size ($engine): $moves leaves $after"
    done
done

# The 3x3x3 tables come from the installed resources, not rebuilt.
log=$("$cw" solve -v --engine classic "$("$cw" state --size 3 "$scramble")" 2>&1 >/dev/null)
grep -q "tables loaded" <<<"$log" && ! grep -q "unusable" <<<"$log" ||
    fail "the installed 3x3x3 tables were not used: $log"

# A scan of a rendered face and a short headless run of the app.
"$make_face_picture" "$work/face.png" UURFDLBBU
expect_eq "scan" "$("$cw" scan "$work/face.png")" "3 UURFDLBBU"
frames=$("$cw" app --headless --frames 50 2>/dev/null) || fail "app --headless failed"
grep -q '^frames: 50$' <<<"$frames" || fail "app --headless printed: $frames"

# The desktop entry, the metainfo and the icon.
desktop=$(ls "$usr"/share/applications/*.desktop)
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >"$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "metainfo does not validate"; }
icon=$(sed -n 's/^Icon=//p' "$desktop")
for icon_file in scalable/apps/$icon.svg 48x48/apps/$icon.png 256x256/apps/$icon.png; do
    [ -s "$usr/share/icons/hicolor/$icon_file" ] || fail "no icon $icon_file"
done
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
expect_eq "desktop Exec" "$exec_line" "cubewise app"

# Completion: bash completes commands and options from the installed program's help.
complete_words() {  # the words of a command line; prints the completions of the last one
    # shellcheck disable=SC1091
    source "$usr/share/bash-completion/completions/cubewise"
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _cubewise
    echo "${COMPREPLY[*]}"
}
expect_eq "complete 'sc'" "$(complete_words "$cw" sc)" "scan scan-cube"
expect_eq "complete 'solve --eng'" "$(complete_words "$cw" solve --eng)" "--engine --engine-output"
if command -v zsh >/dev/null; then
    zsh -n "$usr/share/zsh/vendor-completions/_cubewise" || fail "zsh completion does not parse"
fi
echo "package test: $(basename "$deb") installs and runs"
