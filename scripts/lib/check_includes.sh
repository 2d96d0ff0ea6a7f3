#!/usr/bin/env bash
# Usage: check_includes.sh FOLDER [ALLOWED...]
# Fails when a file in FOLDER includes from a folder that is not allowed, or, outside sys, a terminal or process header.
set -euo pipefail

folder=$1
shift
name=$(basename "$folder")
allowed=$(IFS='|' && echo "$name${*:+|$*}")
host_headers='(ncursesw/)?n?curses|term|termios|unistd|spawn|signal|poll|sys/(ioctl|wait|select)'
[[ -d $folder ]] || exit 0

includes() {
    grep -rnE --include='*.h' --include='*.cpp' "^#include $1" "$folder" || true
}

wrong=$(
    includes '"' | grep -vE "#include \"($allowed)/[^.]+\.h\"" || true
    [[ $name == sys ]] || includes "<(($host_headers)\.h|csignal)>"
)
if [[ -n $wrong ]]; then
    echo "$name may include only from ${allowed//|/, }; terminal and process headers belong to sys:" >&2
    echo "$wrong" >&2
    exit 1
fi
