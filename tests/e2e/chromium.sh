# Headless Chromium for the end-to-end tests that render the pages the job
# monitor writes; sourced, not run. `chrome ARGUMENTS...` runs it, bounded,
# with its profile in the test's state folder ($TAVIK_ROOT/chromium).
#
# The pages are local files, and nothing the browser does may reach the
# network: it runs in a network namespace of its own where one can be made
# (unshare -n as root, unshare -rn as another user where user namespaces
# are allowed), which holds only a loopback that is down. The flags keep
# most of its background fetching off, and the resolver rules fail every
# name it still looks up (its time and update requests), so that nothing
# leaves where no namespace can be made either. Before its first look-up it
# connects a socket to a public name server's IPv6 address, to learn
# whether it is online, which no flag stops: it runs under
# noipv6sockets.py, where an IPv6 socket cannot be opened.
chrome_namespace=()
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
  chrome_namespace=(unshare -n)
elif unshare -rn true 2>/dev/null; then
  chrome_namespace=(unshare -rn)
fi
chrome_noipv6="$(dirname "${BASH_SOURCE[0]}")/noipv6sockets.py"
if ! /usr/bin/python3 -c 'import seccomp' 2>/dev/null; then
  echo "chromium.sh: Debian's python3-seccomp is missing (scripts/bootstrap installs it)" >&2
  exit 1
fi
chrome() {
  timeout 60 "${chrome_namespace[@]}" /usr/bin/python3 "$chrome_noipv6" chromium --headless --no-sandbox --disable-gpu \
    --user-data-dir="$TAVIK_ROOT/chromium" --allow-file-access-from-files \
    --disable-background-networking --disable-component-update --disable-sync --disable-default-apps \
    --disable-domain-reliability --disable-breakpad --no-first-run --host-resolver-rules="MAP * ~NOTFOUND" \
    "$@" 2>/dev/null
}
