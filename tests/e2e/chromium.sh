# Headless Chromium for the end-to-end tests that render the pages the job
# monitor writes; sourced, not run. `chrome ARGUMENTS...` runs it, bounded,
# with its profile in the test's state folder ($TAVIK_ROOT/chromium).
#
# The pages are local files, and nothing the browser does may reach the
# network: it runs in a network namespace of its own where one can be made
# (unshare -n as root, unshare -rn as another user where user namespaces
# are allowed), which holds only a loopback that is down. Left alone it
# probes a public name server's address to learn whether it is online,
# which the flags below do not stop. Where no namespace can be made the
# flags alone keep it from looking names up and from fetching in the
# background.
chrome_namespace=()
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
  chrome_namespace=(unshare -n)
elif unshare -rn true 2>/dev/null; then
  chrome_namespace=(unshare -rn)
fi
chrome() {
  timeout 60 "${chrome_namespace[@]}" chromium --headless --no-sandbox --disable-gpu \
    --user-data-dir="$TAVIK_ROOT/chromium" --allow-file-access-from-files \
    --disable-background-networking --disable-component-update --disable-sync --disable-default-apps \
    --disable-domain-reliability --disable-breakpad --no-first-run --host-resolver-rules="MAP * ~NOTFOUND" \
    "$@" 2>/dev/null
}
