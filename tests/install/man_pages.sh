#!/usr/bin/env bash
# Checks the manual pages: each renders without a warning, has the usual sections, and each
# program given documents every option its --help lists, in its SYNOPSIS and its text (a new
# option left out of its page fails here); a program given as commands:PATH names every command
# its `help` lists in its SYNOPSIS.
#
#   man_pages.sh MAN_DIR [PROGRAM_PATH | commands:PROGRAM_PATH...]
#                                             (the page of PROGRAM is MAN_DIR/PROGRAM.1)
set -euo pipefail
man_dir=$1
shift

if ! command -v man >/dev/null; then
    echo "man is missing (Debian: man-db)"
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The ASCII device at a fixed width: the same text on every machine, plain '-' for hyphens.
render() { LC_ALL=C MANWIDTH=80 man --warnings -l "$1"; }

shopt -s nullglob
pages=("$man_dir"/*.1)
[ "${#pages[@]}" -gt 0 ] || fail "no manual page in $man_dir"
for page in "${pages[@]}"; do
    name=$(basename "$page")
    warnings=$(render "$page" 2>&1 >/dev/null) || fail "$name: man cannot render it"
    [ -z "$warnings" ] || fail "$name: $warnings"
    text=$(render "$page" 2>/dev/null | col -b)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES; do
        grep -qx "$section" <<<"$text" || fail "$name: no section $section"
    done
done

# The SYNOPSIS section of a page, rendered wide enough that no line is broken or hyphenated.
synopsis() {
    LC_ALL=C MANWIDTH=1000 man -l "$1" 2>/dev/null | col -b |
        awk '/^SYNOPSIS$/ { on = 1; next } /^[A-Z][A-Z ]*$/ { on = 0 } on'
}

for program in "$@"; do
    commands=false
    if [[ $program == commands:* ]]; then
        commands=true
        program=${program#commands:}
    fi
    page="$man_dir/$(basename "$program").1"
    if [ ! -f "$page" ]; then
        fail "$(basename "$program") has no page $page"
        continue
    fi
    text=$(render "$page" 2>/dev/null | col -b)
    usage=$(synopsis "$page")
    if $commands; then
        # The command column of the help: "  read     read the pager into a table file".
        listed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" help |
            awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 } on && /^$/ { exit }')
        [ -n "$listed" ] || fail "$program help lists no command"
        for command in $listed; do
            grep -qE -- "$(basename "$program") $command([^a-z-]|$)" <<<"$usage" ||
                fail "$(basename "$page"): the SYNOPSIS leaves out the command $command"
        done
        continue
    fi
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) ||
        fail "$program --help failed"
    # The option column of the help: "  -h, --help", "  --port <path>".
    options=$(grep -oE '^ +(-[[:alnum:]?], )?--[a-z][a-z-]*' <<<"$help" | grep -oE -- '--[a-z][a-z-]*')
    [ -n "$options" ] || fail "$program --help lists no option"
    for option in $options; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$text" ||
            fail "$(basename "$page"): $option (from $program --help) is not documented"
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$usage" ||
            fail "$(basename "$page"): the SYNOPSIS leaves out $option (from $program --help)"
    done
done

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "manual pages render cleanly and document every option and command"
