#!/usr/bin/env bash
# One version everywhere: the project's version is the newest entry of the package's changelog,
# the newest release of the software-centre metadata (with the changelog's date), the version of
# every manual page, and what each program prints for --version ("PROGRAM VERSION"). And the
# package's description names every command of kz904-cli.
#
#   versions.sh VERSION SOURCE_DIR PACKAGE_DESCRIPTION_FILE PROGRAM_PATH...
set -euo pipefail
version=$1
source_dir=$2
description_file=$3
shift 3

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

changelog=$source_dir/packaging/debian/changelog
newest=$(sed -n '1s/^kz904 (\([^)]*\)).*/\1/p' "$changelog")
[ "$newest" = "$version" ] || fail "the changelog's newest entry is $newest, not $version"
dated=$(grep -m1 '^ -- ' "$changelog" | sed 's/.*>  //')
released=$(LC_ALL=C date -u -d "$dated" +%Y-%m-%d) || fail "the changelog's date '$dated'"

metainfo=$source_dir/packaging/metainfo/org.example.kz904.metainfo.xml
release=$(grep -m1 -o '<release [^>]*>' "$metainfo")
[[ $release == *"version=\"$version\""* ]] || fail "metainfo's newest release: $release"
[[ $release == *"date=\"$released\""* ]] || fail "metainfo's release date is not $released"

for page in "$source_dir"/man/*.1; do
    grep -qE "^\.TH .* \"KZ904 $version\" " "$page" ||
        fail "$(basename "$page"): its .TH line names another version"
done

for program in "$@"; do
    name=$(basename "$program")
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) ||
        fail "$name --version failed"
    [ "$said" = "$name $version" ] || fail "$name --version says '$said'"
    if [ "$name" = kz904-cli ]; then
        commands=$("$program" help |
            awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 } on && /^$/ { exit }')
        for command in $commands; do
            [ "$command" = help ] && continue
            grep -qE "(^|[^a-z-])$command([^a-z-]|$)" "$description_file" ||
                fail "the package's description leaves out kz904-cli $command"
        done
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "version $version (released $released) everywhere"
