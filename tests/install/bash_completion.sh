#!/usr/bin/env bash
# The bash completion of kz904-cli, run on command lines as bash runs it on Tab: commands,
# options, table files for file arguments, serial ports for -p, the entry names of set (from the
# kz904-cli given, as the installed one gives them).
#
#   bash_completion.sh COMPLETION_FILE KZ904_CLI
set -uo pipefail
source "$1"
cli=$(command -v "$2") && PATH=$(dirname "$(realpath "$cli")"):$PATH

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch fleet.tbl spare.tbl notes.txt report.pdf fleet.yaml
mkdir saved

# Completes the words of a command line (the last one being completed) and prints the
# candidates sorted, one per line.
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _kz904_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

check() {
    local expected=$1
    shift
    local got
    got=$(complete_line "$@" | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$expected" ] || fail "'$*': got '$got', expected '$expected'"
}

check "help history" kz904-cli h
check "program" kz904-cli pro
check "--verify" kz904-cli write fleet.tbl --ve
check "--allow-reprogram" kz904-cli program fleet.tbl --al
check "day operator station" kz904-cli stats --by ""
check "fleet.tbl saved spare.tbl" kz904-cli write ""
check "fleet.tbl" kz904-cli dump fl
check "fleet.tbl pager: saved spare.tbl" kz904-cli diff fleet.tbl ""
check "report.pdf saved" kz904-cli report fleet.tbl -o ""
check "verify-fail" kz904-cli history --result verify
check "fleet.yaml saved" kz904-cli export fleet.tbl -o ""
check "fleet.yaml saved" kz904-cli import ""
check "fleet.tbl saved spare.tbl" kz904-cli import fleet.yaml -o ""
check "fleet.tbl saved spare.tbl" kz904-cli set ""
check "f1.frequency=" kz904-cli set fleet.tbl f1.freq
check "serial_number=" kz904-cli set fleet.tbl f1.frequency=1520000 serial
check "--list" kz904-cli set --li
check "--help --output -o" kz904-cli import fleet.yaml -
check "--help --output -o" kz904-cli export fleet.tbl -
complete_line kz904-cli set fleet.tbl "" | grep -qx "f2.call8.tone2=" ||
    fail "set does not offer every entry name"
check "export" kz904-cli exp
check "release" kz904-cli records ""
check "--reason" kz904-cli records release 948GH3d0012001 --rea
check "--station" kz904-cli history --stat
check "released" kz904-cli history --result rel
check "--token-file" kz904-cli serve --to
check "0.0.0.0:8904" kz904-cli serve --listen 0
check "" kz904-cli serve ""
# Every command is offered first, and -p offers device paths only.
for command in ports read write verify dump diff program report history stats records serve; do
    complete_line kz904-cli "" | grep -qx "$command" || fail "'$command' is not offered"
done
while read -r port; do
    [ -z "$port" ] || [[ $port == /dev/* ]] || fail "-p offers '$port', no device"
done < <(complete_line kz904-cli read -p "")

[ "$failures" -eq 0 ] || exit 1
echo "bash completion: all cases pass"
