#!/usr/bin/env bash
# Usage: check_confinement.sh LIBRARY...
# Fails when the libraries start a process or change a file by a call that fuzz/harness/confinement.cpp doesn't guard.
set -euo pipefail

unguarded='system|popen|v?fork|clone|f?exec[lv][pe]*|posix_spawn|syscall|f(re)?open|creat|__open(at)?_2|tmpfile'
unguarded+='|mk(s|d)temps?|mkostemps|mk(dir|fifo|nod)at|mkfifo|mknod|(sym)?link(at)?|rmdir|renameat2|chdir'
unguarded+='|fchmodat|l?chown|fchownat|l?utime(s|nsat)?|l?(set|remove)xattr'
unguarded_in_std='std::(basic_(o?fstream|filebuf)|filesystem::(copy|create_|remove|rename|resize_file|permissions|last_))'

found=$(nm --undefined-only --demangle "$@" | grep -E " U (($unguarded)(64)?$|$unguarded_in_std)" | sort -u || true)
if [[ -n $found ]]; then
    echo "Guard these calls in fuzz/harness/confinement.cpp, then strike them from $0:" >&2
    echo "$found" >&2
    exit 1
fi
