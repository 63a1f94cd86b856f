#!/usr/bin/env bash
# End-to-end: a C caller of the user-interface plug-in (python3's ctypes on
# libpanelsC.so) asks IPrintOemUI2::DevMode, slot 4, to convert and to merge
# the private block, as the core driver does: over one table of modes 3 and
# 4, blocks followed by 64 guard bytes, the output holds the input's bytes
# as far as its size field says, or the empty block when it did not carry
# the signature, and no guard byte changes.
set -euo pipefail
library="$1"
fail() { echo "devmodeblock.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
[ -f "$library" ] || fail "no plug-in at $library"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT

# A sanitizer build's plug-in needs its runtime loaded first; the
# interpreter's own allocations are not this test's leaks.
preload=""
# awk reads ldd's whole answer: leaving early would end ldd on a broken
# pipe, which pipefail takes for this script's failure.
asan="$(ldd "$library" | awk '/libasan/ && !found {print $3; found = 1}')"
if [ -n "$asan" ]; then
  preload="$asan"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi

LD_PRELOAD="$preload" python3 - "$library" <<'PY' || fail "the private block's convert and merge answered wrongly"
import ctypes, struct, sys, zlib

lib = ctypes.CDLL(sys.argv[1])

class Guid(ctypes.Structure):
    _fields_ = [('d1', ctypes.c_uint32), ('d2', ctypes.c_uint16), ('d3', ctypes.c_uint16),
                ('d4', ctypes.c_uint8 * 8)]

def guid(d1, d2, d3, *d4):
    return Guid(d1, d2, d3, (ctypes.c_uint8 * 8)(*d4))

CLSID_OEMUI = guid(0xABCE80D7, 0x9F46, 0x11D1, 0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC)
IID_IClassFactory = guid(0x00000001, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46)
IID_IPrintOemUI2 = guid(0x292515F9, 0xB54B, 0x489B, 0x92, 0x75, 0xBA, 0xB5, 0x68, 0x21, 0x39, 0x5E)

class OemDmParam(ctypes.Structure):
    _fields_ = [('cbSize', ctypes.c_uint32), ('pdriverobj', ctypes.c_void_p), ('hPrinter', ctypes.c_void_p),
                ('hModule', ctypes.c_void_p), ('pPublicDMIn', ctypes.c_void_p), ('pPublicDMOut', ctypes.c_void_p),
                ('pOEMDMIn', ctypes.c_void_p), ('pOEMDMOut', ctypes.c_void_p), ('cbBufSize', ctypes.c_uint32)]

def slot(obj, index, restype, *argtypes):
    vtbl = ctypes.cast(ctypes.cast(obj, ctypes.POINTER(ctypes.c_void_p))[0], ctypes.POINTER(ctypes.c_void_p))
    return ctypes.CFUNCTYPE(restype, ctypes.c_void_p, *argtypes)(vtbl[index])

def check(ok, what):
    if not ok:
        sys.exit('devmodeblock.sh: ' + what)

lib.DllGetClassObject.restype = ctypes.c_int32
lib.DllGetClassObject.argtypes = [ctypes.POINTER(Guid), ctypes.POINTER(Guid), ctypes.POINTER(ctypes.c_void_p)]
factory = ctypes.c_void_p()
check(lib.DllGetClassObject(CLSID_OEMUI, IID_IClassFactory, ctypes.byref(factory)) == 0, 'no class factory')
ui = ctypes.c_void_p()
create = slot(factory, 3, ctypes.c_int32, ctypes.c_void_p, ctypes.POINTER(Guid), ctypes.POINTER(ctypes.c_void_p))
check(create(factory, None, IID_IPrintOemUI2, ctypes.byref(ui)) == 0, 'no IPrintOemUI2')
devmode = slot(ui, 4, ctypes.c_int32, ctypes.c_uint32, ctypes.POINTER(OemDmParam))

SIZE, GUARD, SIGNATURE = 5956, 64, 0x54564E31
GUARD_BYTES = bytes((0xA5 + i) & 0xFF for i in range(GUARD))

def one_entry_block(size_field):
    block = bytearray(SIZE)
    struct.pack_into('<IIII', block, 0, size_field, SIGNATURE, 1, 5900)
    entry = struct.pack('<HH', 2, 8) + 'tvn.exe\0'.encode('utf-16-le')[:8]
    struct.pack_into('<H', block, 60, 1)
    block[62:62 + len(entry)] = entry
    struct.pack_into('<I', block, 56, zlib.crc32(bytes(block[60:])))
    return block

def empty_block():
    block = bytearray(SIZE)
    struct.pack_into('<IIII', block, 0, SIZE, SIGNATURE, 1, 5900)
    return bytes(block)

# name, input's size field, whether the output carries the signature,
# how many of the input's bytes the output holds
cases = [
    ('a block with one entry and its CRC', SIZE, True, SIZE),
    ('a size field of 100', 100, True, 100),
    ('a size field of 0xFFFFFFFF', 0xFFFFFFFF, True, SIZE),
    ('an output without the signature', SIZE, False, 0),
]
for mode in (3, 4):
    for name, size_field, signed, copied in cases:
        source = one_entry_block(size_field)
        target = bytearray(b'\xEE' * SIZE)
        target[4:8] = struct.pack('<I', SIGNATURE) if signed else b'XXXX'
        inp = (ctypes.c_uint8 * (SIZE + GUARD)).from_buffer_copy(bytes(source) + GUARD_BYTES)
        out = (ctypes.c_uint8 * (SIZE + GUARD)).from_buffer_copy(bytes(target) + GUARD_BYTES)
        param = OemDmParam()
        param.cbSize = ctypes.sizeof(OemDmParam)
        param.hPrinter = 1
        param.pOEMDMIn = ctypes.addressof(inp)
        param.pOEMDMOut = ctypes.addressof(out)
        where = '%s, mode %d' % (name, mode)
        check(devmode(ui, mode, ctypes.byref(param)) == 0, where + ': DevMode failed')
        got = bytes(out)
        check(bytes(inp) == bytes(source) + GUARD_BYTES, where + ': the input changed')
        check(got[SIZE:] == GUARD_BYTES, where + ': a guard byte after the output changed')
        if copied == 0:
            expected = empty_block()
        else:
            expected = bytes(source[:copied]) + bytes(SIZE - copied)
            expected = struct.pack('<IIII', SIZE, SIGNATURE, 1, 5900) + expected[16:]
        check(struct.unpack_from('<IIII', got, 0) == (SIZE, SIGNATURE, 1, 5900), where + ': header %r' %
              (struct.unpack_from('<IIII', got, 0),))
        check(got[:SIZE] == expected, where + ': the block differs from what was expected')
release = slot(ui, 2, ctypes.c_uint32)
release(ui)
slot(factory, 2, ctypes.c_uint32)(factory)
PY
echo "devmodeblock.sh: ok"
