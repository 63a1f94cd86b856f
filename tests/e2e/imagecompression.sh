#!/usr/bin/env bash
# End-to-end: image re-encoding. The same two-page job printed with and
# without tkdv-image-compression, in the ASCII and in the binary protocol:
# the re-encoded stream is smaller, holds the image procedure set once and
# one beginjpeg per image; both render in Ghostscript and the renders
# differ by a PSNR of at least 30 dB; the JPEG data of each image, taken out
# of the stream (ASCII85-decoded in the ASCII protocol), is decoded by djpeg
# at the image's size.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "imagecompression.sh: $*" >&2; exit 1; }
for tool in gs djpeg python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cd "$TAVIK_ROOT"

# PSNR in dB of two png16m pages of one size, decoded here (zlib, the five
# row filters).
cat >psnr.py <<'PY'
import math, struct, sys, zlib
def pixels(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    at, idat, width, height = 8, b'', 0, 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour == 2
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 3, [], bytearray(width * 3)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 3] if x >= 3 else 0
            b = prev[x]
            c = prev[x - 3] if x >= 3 else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, b''.join(bytes(r) for r in rows)
w1, h1, a = pixels(sys.argv[1])
w2, h2, b = pixels(sys.argv[2])
assert (w1, h1) == (w2, h2), 'page sizes differ'
mse = sum((x - y) ** 2 for x, y in zip(a, b)) / len(a)
print('inf' if mse == 0 else '%.2f' % (10 * math.log10(255 * 255 / mse)))
PY

# The JPEG data of every beginjpeg block, one file each: ASCII85 up to "~>"
# (decoded here) or binary up to " endjpeg".
cat >jpegs.py <<'PY'
import base64, sys
data, binary, n = open(sys.argv[1], 'rb').read(), sys.argv[2] == 'binary', 0
at = data.find(b'beginjpeg ')
while at >= 0:
    start = at + len(b'beginjpeg ')
    end = data.find(b' endjpeg', start)
    block = data[start:end]
    if not binary:
        block = base64.a85decode(block[:block.rfind(b'~>')], adobe=False, ignorechars=b' \t\r\n')
    n += 1
    open('image%d.jpg' % n, 'wb').write(block)
    at = data.find(b'beginjpeg ', end)
print(n)
PY

gs_png() { gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -sOutputFile="$2-%d.png" "$1"; }

for protocol in ASCII Binary; do
  export TAVIK_PS_OUTPUT_PROTOCOL="$protocol"
  "$host" print --pages 2 -o plain.prn >/dev/null 2>&1 || fail "$protocol: the plain job failed"
  "$host" print --pages 2 tkdv-image-compression=tkdv-image-compression-good -o jpeg.prn >/dev/null 2>&1 ||
    fail "$protocol: the re-encoded job failed"
  plain=$(stat -c %s plain.prn)
  jpeg=$(stat -c %s jpeg.prn)
  [ "$jpeg" -lt "$plain" ] || fail "$protocol: the re-encoded stream ($jpeg) is not smaller than $plain"
  grep -q beginjpeg plain.prn && fail "$protocol: the plain job holds JPEG data"
  resources=$(grep -ac '^%%BeginResource: file Pscript_Win_Dib_L2 5.0 0' jpeg.prn)
  # The core driver's own resource and the re-encoder's one.
  [ "$resources" = 2 ] || fail "$protocol: $resources image resources"
  [ "$(grep -ac '/beginjpeg{' jpeg.prn)" = 1 ] || fail "$protocol: the procedure set is not there once"
  images=$(grep -ac doNimage plain.prn)
  [ "$images" -ge 3 ] || fail "$protocol: $images doNimage lines in the plain job"
  count=$(python3 jpegs.py jpeg.prn "$(tr A-Z a-z <<<"$protocol")")
  # One image a page, each as JPEG.
  [ "$count" = 2 ] || fail "$protocol: $count beginjpeg blocks"
  for i in 1 2; do
    djpeg -pnm "image$i.jpg" >image.pnm || fail "$protocol: djpeg refused image $i"
    size="$(head -c 20 image.pnm | tr '\n' ' ' | cut -d' ' -f2,3)"
    [ "$size" = "32 32" ] || fail "$protocol: image $i is $size"
  done
  gs_png plain.prn plain || fail "$protocol: gs refused the plain job"
  gs_png jpeg.prn jpeg || fail "$protocol: gs refused the re-encoded job"
  for page in 1 2; do
    [ -f "jpeg-$page.png" ] || fail "$protocol: page $page was not rendered"
    psnr=$(python3 psnr.py "plain-$page.png" "jpeg-$page.png")
    python3 -c "import sys; sys.exit(0 if '$psnr' == 'inf' or float('$psnr') >= 30 else 1)" ||
      fail "$protocol: page $page PSNR $psnr dB"
  done
  [ ! -f jpeg-3.png ] || fail "$protocol: more than two pages"
  rm -f ./*.png image*.jpg
done
echo "imagecompression.sh: ok"
