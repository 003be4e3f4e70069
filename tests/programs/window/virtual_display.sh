# start_virtual_display DIR [WxH]: a fresh Xvfb for this run, its screen WxH
# (1280x1024 unless given); sets DISPLAY and xvfb_pid. Xvfb picks a free display number itself (-displayfd), judging by
# the lock files in /tmp. Where /tmp is private to a container but the
# abstract socket namespace is shared, another server may already hold that
# number's abstract socket, which clients try first: such a server is kept
# running (so the next pick moves on) until one whose socket is its own is
# found, then let go.
# Every server started here ends with this shell (its parent-death signal,
# set by setpriv before Xvfb runs), however the shell ends: a runner's
# timeout kills a test with SIGKILL, and then no EXIT trap runs.
start_virtual_display() {
  local dir=$1 screen=${2:-1280x1024} n inodes i ours pid held=() _
  for _ in $(seq 8); do
    rm -f "$dir/display"
    setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
    n=$(cat "$dir/display" 2>/dev/null)
    [ -n "$n" ] || { kill "$pid" 2>/dev/null; continue; }
    # The listening abstract sockets of display n, and whether one is ours.
    inodes=$(awk -v s="@/tmp/.X11-unix/X$n" '$8 == s && $6 == "01" { print $7 }' /proc/net/unix)
    ours=1
    kill -0 "$pid" 2>/dev/null || ours=0
    if [ $ours = 1 ] && [ -n "$inodes" ]; then
      ours=0
      for i in $inodes; do ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "socket:\[$i\]" && ours=1; done
    fi
    if [ $ours = 1 ]; then
      xvfb_pid=$pid
      export DISPLAY=:$n
      [ ${#held[@]} -gt 0 ] && kill "${held[@]}" 2>/dev/null
      return 0
    fi
    held+=("$pid")
  done
  [ ${#held[@]} -gt 0 ] && kill "${held[@]}" 2>/dev/null
  return 1
}
