#!/bin/sh
# kz904-cli runs on line stations and servers without a display: it must not need Qt Widgets,
# directly or through a library of its own. Lists every shared library the program loads (ldd)
# and fails when Qt Widgets is among them; QtCore must be, or the list was not read at all.
set -eu
loaded=$(ldd "$1" | awk '{print $1}')
if ! printf '%s\n' "$loaded" | grep -q '^libQt6Core'; then
    echo "no QtCore among the libraries of $1: $loaded"
    exit 1
fi
if printf '%s\n' "$loaded" | grep -q 'Widgets'; then
    echo "$1 loads Qt Widgets:"
    printf '%s\n' "$loaded"
    exit 1
fi
