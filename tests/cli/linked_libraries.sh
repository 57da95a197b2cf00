#!/bin/sh
# linked_libraries.sh PROGRAM LIBRARY...
# Lists every shared library PROGRAM loads (ldd), directly or through a library of its own, and
# fails when one whose name contains a LIBRARY is among them; QtCore must be, or the list was
# not read at all. kz904-cli runs on line stations and servers without a display, so it must not
# need Qt Widgets; the window must not load Qt Network, which with the Kerberos and proxy
# libraries it brings costs its start-up more than a millisecond.
set -eu
program=$1
shift
loaded=$(ldd "$program" | awk '{print $1}')
if ! printf '%s\n' "$loaded" | grep -q '^libQt6Core'; then
    echo "no QtCore among the libraries of $program: $loaded"
    exit 1
fi
for library in "$@"; do
    if printf '%s\n' "$loaded" | grep -q "$library"; then
        echo "$program loads $library:"
        printf '%s\n' "$loaded"
        exit 1
    fi
done
