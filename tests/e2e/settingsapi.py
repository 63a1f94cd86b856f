#!/usr/bin/env python3
"""A C caller of the driver settings API: ctypes on libpanelsC.so, the
object from the plug-in's class object, its slots called by index.

Usage: settingsapi.py BIN_FOLDER PRINTER DEVMODE_FILE
       settingsapi.py values BIN_FOLDER PRINTER DEVMODE_FILE
       settingsapi.py identity BIN_FOLDER PRINTER
       settingsapi.py packs BIN_FOLDER PRINTER REPOSITORY MODEL
       settingsapi.py stapling BIN_FOLDER PRINTER FINISHER
       settingsapi.py reads BIN_FOLDER PRINTER
The printer is installed already (tavik-host settings did it in the same
TAVIK_ROOT); DEVMODE_FILE holds the printer's published default DEVMODE.
"values" checks, in DEVMODE sessions on copies of that DEVMODE, the copies'
range (1 to 999, the printer's) and its refusals, an unspecified copy count
reading and applying as the default, "none" written to
"fit-to-new-size.alias", and an Apply that cannot store the settings in a
full private block failing with the DEVMODE's bytes as they were.
"identity" checks the printer-identity slots on a product whose device
1.3.6.1.4.1.57319.3.76 the catalogue knows (quilln-finisher). "packs"
installs the repository's packs in one printer-properties session (slot
27), whose universal driver models then offer MODEL, the packs' model.
"stapling" checks, on a product whose finisher FINISHER staples, the
finishers that staple (slot 24), the stapling helper's values (slot 20),
its support (slot 19) and its place among the supported keywords (slot
23), a helper value written (slot 8) and read back (slot 7), and
"no-staple" written and read.
"reads" opens each of the printer's sessions (preferences, printing
defaults, printer properties) with the read-write and the read-only client
codes, reads a setting in each and releases it without Apply; the caller
then compares what the state database holds.
Prints "ok" and exits 0 when every check holds; the first failing check
ends it with its reason and status 1."""
import ctypes
import struct
import sys
import zlib

E_NOTIMPL = 0x80004001
E_POINTER = 0x80004003
E_FAIL = 0x80004005
NO_SESSION = 0x80580005
READ_ONLY = 0x80580006
UNKNOWN_CLIENT = 0x80580003
UNKNOWN_KEYWORD = 0x80580008
NOT_READABLE = 0x80580010
WRONG_TYPE = 0x8058000E
NOT_PROPERTIES_SESSION = 0x80580016
OUT_OF_RANGE = 0x8058000C
READ_WRITE = 0x5456A001
READ_ONLY_CLIENT = 0x5456A0FF

HRESULT = ctypes.c_uint32


def guid(text):
    d1, d2, d3, d4, d5 = text.split("-")
    return struct.pack("<IHH", int(d1, 16), int(d2, 16), int(d3, 16)) + bytes.fromhex(d4 + d5)


CLSID_OEMUI = guid("ABCE80D7-9F46-11D1-882A-00C04FB961EC")
IID_CLASSFACTORY = guid("00000001-0000-0000-C000-000000000046")
IID_SETTINGS = guid("BEE17DE8-5059-47CA-AD0C-B9A0372F0ED9")


def fail(reason):
    print("settingsapi.py: " + reason, file=sys.stderr)
    sys.exit(1)


def check(condition, reason):
    if not condition:
        fail(reason)


def mapped(name):
    with open("/proc/self/maps") as maps:
        return any(name in line for line in maps)


class Com:
    """One COM object: its table of slots, called by index."""

    def __init__(self, pointer):
        self.pointer = ctypes.c_void_p(pointer)
        table = ctypes.cast(self.pointer, ctypes.POINTER(ctypes.POINTER(ctypes.c_void_p)))[0]
        self.table = table

    def call(self, index, restype, *arguments):
        # Numbers keep their width; every other argument is a pointer.
        types = [ctypes.c_void_p] + [type(a) if isinstance(a, (ctypes.c_int32, ctypes.c_uint32)) else ctypes.c_void_p
                                     for a in arguments]
        function = ctypes.CFUNCTYPE(restype, *types)(self.table[index])
        return function(self.pointer, *arguments)


def wide(text):
    """A NUL-terminated UTF-16 text, as the interface takes it."""
    return ctypes.create_string_buffer(text.encode("utf-16-le") + b"\0\0")


def text_at(address):
    """The UTF-16 text at the address, up to its terminator."""
    data = bytearray()
    while True:
        unit = ctypes.string_at(address + len(data), 2)
        if unit == b"\0\0":
            return data.decode("utf-16-le")
        data += unit


def answer_texts(answer, count):
    pointers = [struct.unpack("<Q", ctypes.string_at(answer + 8 * i, 8))[0] for i in range(count + 1)]
    check(pointers[-1] == 0, "an answer list is not closed by a null entry")
    check(all(p != 0 for p in pointers[:-1]), "an answer list holds a null text before its end")
    return pointers[:-1], [text_at(p) for p in pointers[:-1]]


def api_maker(folder):
    """A function that makes a new settings object from the plug-in's class object."""
    module = ctypes.CDLL(folder + "/libpanelsC.so")
    get_class_object = module.DllGetClassObject
    get_class_object.restype = HRESULT
    get_class_object.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p)]

    def new_api():
        factory = ctypes.c_void_p()
        check(get_class_object(CLSID_OEMUI, IID_CLASSFACTORY, ctypes.byref(factory)) == 0, "no class object")
        factory_object = Com(factory.value)
        api = ctypes.c_void_p()
        result = factory_object.call(3, HRESULT, ctypes.c_void_p(0), ctypes.c_char_p(IID_SETTINGS),
                                     ctypes.byref(api))
        factory_object.call(2, ctypes.c_uint32)
        check(result == 0 and api.value, "the class object makes no settings object: 0x%08X" % result)
        return Com(api.value)

    return new_api


def identity(folder, printer):
    """Slots 25-34 by index: null arguments, no session, the answers' texts."""
    new_api = api_maker(folder)
    device = wide("1.3.6.1.4.1.57319.3.76")
    model = wide("Quilln 7600 Finisher")
    text_slots = (26, 28, 29, 30, 31)
    list_slots = (25, 32, 33, 34)
    api = new_api()
    # No session: the outs are null and 0.
    for slot in text_slots:
        out = ctypes.c_void_p(1)
        check(api.call(slot, HRESULT, device, ctypes.byref(out)) == NO_SESSION and out.value is None,
              "slot %d without a session" % slot)
    for slot in list_slots:
        answer = ctypes.c_void_p(1)
        count = ctypes.c_uint32(5)
        check(api.call(slot, HRESULT, device, ctypes.byref(answer), ctypes.byref(count)) == NO_SESSION and
              answer.value is None and count.value == 0, "slot %d without a session" % slot)
    check(api.call(27, HRESULT, ctypes.c_void_p(0)) == E_POINTER, "slot 27 takes a null folder without a session")
    check(api.call(3, HRESULT, ctypes.c_uint32(READ_WRITE), wide(printer)) == 0, "no preferences session")
    # Null arguments and out pointers.
    out = ctypes.c_void_p()
    answer = ctypes.c_void_p()
    count = ctypes.c_uint32()
    for slot in text_slots:
        check(api.call(slot, HRESULT, ctypes.c_void_p(0), ctypes.byref(out)) == E_POINTER, "slot %d null text" % slot)
        check(api.call(slot, HRESULT, device, ctypes.c_void_p(0)) == E_POINTER, "slot %d null out" % slot)
    for slot in list_slots:
        check(api.call(slot, HRESULT, ctypes.c_void_p(0), ctypes.byref(answer), ctypes.byref(count)) == E_POINTER,
              "slot %d null text" % slot)
        check(api.call(slot, HRESULT, device, ctypes.c_void_p(0), ctypes.byref(count)) == E_POINTER,
              "slot %d null answer" % slot)
        check(api.call(slot, HRESULT, device, ctypes.byref(answer), ctypes.c_void_p(0)) == E_POINTER,
              "slot %d null count" % slot)
    check(api.call(27, HRESULT, ctypes.c_void_p(0)) == E_POINTER, "slot 27 takes a null folder")
    check(api.call(27, HRESULT, wide("/")) == NOT_PROPERTIES_SESSION, "slot 27 in a preferences session")
    # The answers: "pdl-ps" of slots 33 and 34 is one pooled text.
    check(api.call(26, HRESULT, device, ctypes.byref(out)) == 0 and text_at(out.value) == "Quilln 7600 Finisher",
          "slot 26 does not name the model")
    check(api.call(33, HRESULT, device, ctypes.byref(answer), ctypes.byref(count)) == 0, "slot 33 failed")
    by_device, texts = answer_texts(answer.value, count.value)
    check(texts == ["pdl-ps"], "slot 33 gives %r" % texts)
    check(api.call(34, HRESULT, model, ctypes.byref(answer), ctypes.byref(count)) == 0, "slot 34 failed")
    by_model, texts = answer_texts(answer.value, count.value)
    check(texts == ["pdl-ps"] and by_model == by_device, "slots 33 and 34 do not share one pooled pdl-ps")
    check(api.call(25, HRESULT, model, ctypes.byref(answer), ctypes.byref(count)) == 0 and
          answer_texts(answer.value, count.value)[1] == ["1.3.6.1.4.1.57319.3.76"], "slot 25 gives another list")
    api.call(2, ctypes.c_uint32)
    print("ok")


def universal_models(api):
    answer = ctypes.c_void_p()
    count = ctypes.c_uint32()
    check(api.call(20, HRESULT, wide("tkdv-universal-driver-models"), ctypes.byref(answer), ctypes.byref(count)) == 0,
          "the universal driver models have no values")
    return answer_texts(answer.value, count.value)[1]


def packs(folder, printer, repository, model):
    """Slot 27 in a printer-properties session: the session's own model
    offers the installed packs' model afterwards."""
    api = api_maker(folder)()
    check(api.call(5, HRESULT, ctypes.c_uint32(READ_WRITE), wide(printer)) == 0, "no printer-properties session")
    before = universal_models(api)
    check(model not in before, "the models offer %s before its pack: %r" % (model, before))
    result = api.call(27, HRESULT, wide(repository))
    check(result == 0, "slot 27 answered 0x%08X" % result)
    after = universal_models(api)
    check(model in after, "the session's models do not offer %s after its pack: %r" % (model, after))
    check(all(name in after for name in before), "the session's models lost some: %r, then %r" % (before, after))
    api.call(2, ctypes.c_uint32)
    print("ok")


def devmode_buffer(data, guard):
    """The DEVMODE's bytes followed by guard bytes, in a buffer the API may rewrite."""
    size, extra = struct.unpack_from("<HH", data, 68)
    return ctypes.create_string_buffer(data[:size + extra] + guard, size + extra + len(guard))


def full_private_block(data):
    """The DEVMODE with its private block filled by one entry (20, 5690
    bytes) under a valid CRC: the settings no longer fit beside it."""
    size, extra = struct.unpack_from("<HH", data, 68)
    data = bytearray(data[:size + extra])
    at = data.find(struct.pack("<III", 5956, 0x54564E31, 1), size)
    check(at >= size and at + 5956 <= size + extra, "the DEVMODE holds no private block")
    entry = struct.pack("<HH", 20, 5690) + "x".encode("utf-16-le") * 2844 + b"\0\0"
    body = struct.pack("<H", 1) + entry
    body += bytes(5896 - len(body))
    data[at + 60:at + 5956] = body
    data[at + 56:at + 60] = struct.pack("<I", zlib.crc32(body))
    return bytes(data)


def read_int(api, keyword):
    number = ctypes.c_int32(-7)
    flag = ctypes.c_int32(-7)
    result = api.call(9, HRESULT, wide(keyword), ctypes.byref(number), ctypes.byref(flag))
    check(result == 0, "%s cannot be read: 0x%08X" % (keyword, result))
    return number.value, flag.value


def values(folder, printer, devmode_file):
    """Ranges, unspecified values, the "none" rule and a full private block,
    through the slots."""
    new_api = api_maker(folder)
    name = wide(printer)
    with open(devmode_file, "rb") as f:
        published = f.read()
    guard = bytes(range(64))

    def session(buffer):
        api = new_api()
        check(api.call(6, HRESULT, ctypes.c_uint32(READ_WRITE), name, buffer) == 0, "no DEVMODE session")
        return api

    # The copies' range is the printer's: its bounds are taken, a number
    # beyond them is refused and changes nothing, and no number reaches
    # dmCopies but the one set.
    buffer = devmode_buffer(published, guard)
    api = session(buffer)
    low = ctypes.c_int32()
    high = ctypes.c_int32()
    result = api.call(22, HRESULT, wide("tkdv-ms-copies"), ctypes.byref(low), ctypes.byref(high))
    check(result == 0, "slot 22 answered 0x%08X" % result)
    check((low.value, high.value) == (1, 999), "the copies' range is %d to %d" % (low.value, high.value))
    check(api.call(10, HRESULT, wide("tkdv-ms-copies"), ctypes.c_int32(7)) == 0, "7 copies are refused")
    for number in (0, -5, 1000, 50000, 70000, -2147483648, 2147483647):
        result = api.call(10, HRESULT, wide("tkdv-ms-copies"), ctypes.c_int32(number))
        check(result == OUT_OF_RANGE, "%d copies answered 0x%08X" % (number, result))
        check(read_int(api, "tkdv-ms-copies")[0] == 7, "a refused %d changed the copies" % number)
    for number in (1, 999):
        check(api.call(10, HRESULT, wide("tkdv-ms-copies"), ctypes.c_int32(number)) == 0, "%d copies" % number)
    check(api.call(14, HRESULT) == 0, "Apply of 999 copies failed")
    api.call(2, ctypes.c_uint32)
    check(struct.unpack_from("<h", buffer.raw, 86)[0] == 999, "dmCopies is not 999")

    # An unspecified count reads as the default, unspecified, in the same
    # session; Apply writes the default, which the next session reads.
    buffer = devmode_buffer(published, guard)
    api = session(buffer)
    check(api.call(10, HRESULT, wide("tkdv-ms-copies"), ctypes.c_int32(5)) == 0 and api.call(14, HRESULT) == 0,
          "5 copies are not applied")
    api.call(2, ctypes.c_uint32)
    api = session(buffer)
    check(read_int(api, "tkdv-ms-copies") == (5, 1), "a new session does not read 5 specified copies")
    check(api.call(13, HRESULT, wide("tkdv-ms-copies")) == 0, "the copies cannot be unspecified")
    check(read_int(api, "tkdv-ms-copies") == (1, 0),
          "unspecified copies read %r, not the default 1, unspecified" % (read_int(api, "tkdv-ms-copies"),))
    check(api.call(14, HRESULT) == 0, "Apply of unspecified copies failed")
    api.call(2, ctypes.c_uint32)
    check(struct.unpack_from("<h", buffer.raw, 86)[0] == 1, "unspecified copies applied dmCopies %d" %
          struct.unpack_from("<h", buffer.raw, 86)[0])
    api = session(buffer)
    check(read_int(api, "tkdv-ms-copies")[0] == 1, "the next session reads %d copies" %
          read_int(api, "tkdv-ms-copies")[0])

    # "none" is the value slot 20 lists first for the fit-to-new-size alias:
    # writing it is taken and reads back.
    answer = ctypes.c_void_p()
    count = ctypes.c_uint32()
    check(api.call(20, HRESULT, wide("fit-to-new-size.alias"), ctypes.byref(answer), ctypes.byref(count)) == 0 and
          answer_texts(answer.value, count.value)[1][:1] == ["none"], "fit-to-new-size.alias lists no none first")
    result = api.call(8, HRESULT, wide("fit-to-new-size.alias"), wide("none"))
    check(result == 0, "\"none\" written to fit-to-new-size.alias answered 0x%08X" % result)
    value = ctypes.c_void_p()
    flag = ctypes.c_int32()
    check(api.call(7, HRESULT, wide("fit-to-new-size.alias"), ctypes.byref(value), ctypes.byref(flag)) == 0 and
          text_at(value.value) == "none", "fit-to-new-size.alias does not read none")
    check(api.call(14, HRESULT) == 0, "Apply after none failed")
    api.call(2, ctypes.c_uint32)

    # A private block too full to take the settings: Apply fails and leaves
    # every byte of the DEVMODE, its public fields among them, as it was.
    full = full_private_block(published)
    buffer = devmode_buffer(full, guard)
    api = session(buffer)
    check(read_int(api, "tkdv-ms-copies")[0] == struct.unpack_from("<h", full, 86)[0], "the full DEVMODE's copies")
    check(api.call(10, HRESULT, wide("tkdv-ms-copies"), ctypes.c_int32(3)) == 0, "3 copies are refused")
    result = api.call(14, HRESULT)
    check(result == E_FAIL, "Apply into a full private block answered 0x%08X" % result)
    api.call(2, ctypes.c_uint32)
    check(buffer.raw == full + guard, "a failed Apply changed the DEVMODE")
    print("ok")


def stapling(folder, printer, finisher):
    """Slots 24, 20, 8 and 7 on the stapling helper in a preferences session."""
    api = api_maker(folder)()
    check(api.call(3, HRESULT, ctypes.c_uint32(READ_WRITE), wide(printer)) == 0, "no preferences session")
    answer = ctypes.c_void_p()
    count = ctypes.c_uint32()
    check(api.call(24, HRESULT, wide("k"), ctypes.byref(answer), ctypes.byref(count)) == 0, "slot 24 failed")
    texts = answer_texts(answer.value, count.value)[1]
    check(texts == [finisher], "slot 24 gives %r" % texts)
    check(api.call(20, HRESULT, wide("stapling.helper"), ctypes.byref(answer), ctypes.byref(count)) == 0,
          "slot 20 failed on stapling.helper")
    values = answer_texts(answer.value, count.value)[1]
    # Two staples only on the left: the device is asked for no other edge.
    check("two-staple-left" in values and "no-staple" in values and
          not {"two-staple-top", "two-staple-right", "two-staple-bottom"} & set(values),
          "the stapling helper lists %r" % values)
    check(api.call(8, HRESULT, wide("stapling.helper"), wide("two-staple-left")) == 0, "slot 8 did not write")
    value = ctypes.c_void_p()
    flag = ctypes.c_int32(0)
    # The same two staples read as the first helper value that names them.
    check(api.call(7, HRESULT, wide("stapling.helper"), ctypes.byref(value), ctypes.byref(flag)) == 0 and
          text_at(value.value) == "two-staple" and flag.value != 0, "slot 7 does not read two-staple back")
    # The helper whose values slot 20 answers is supported and listed.
    supported = ctypes.c_int32(0)
    check(api.call(19, HRESULT, wide("stapling.helper"), ctypes.byref(supported)) == 0 and supported.value,
          "slot 19 does not call stapling.helper supported")
    check(api.call(23, HRESULT, wide("features"), ctypes.byref(answer), ctypes.byref(count)) == 0 and
          "stapling.helper" in answer_texts(answer.value, count.value)[1], "slot 23 lists no stapling.helper")
    # "no-staple", the helper's first value, takes the staple out.
    result = api.call(8, HRESULT, wide("stapling.helper"), wide("no-staple"))
    check(result == 0, "slot 8 answered 0x%08X for no-staple" % result)
    check(api.call(7, HRESULT, wide("stapling.helper"), ctypes.byref(value), ctypes.byref(flag)) == 0 and
          text_at(value.value) == "no-staple", "slot 7 does not read no-staple back")
    api.call(2, ctypes.c_uint32)
    print("ok")


def reads(folder, printer):
    """Sessions that only read: Create, one read, Release, no Apply."""
    new_api = api_maker(folder)
    for create in (3, 4, 5):
        for client in (READ_WRITE, READ_ONLY_CLIENT):
            api = new_api()
            check(api.call(create, HRESULT, ctypes.c_uint32(client), wide(printer)) == 0,
                  "slot %d does not open with 0x%08X" % (create, client))
            value = ctypes.c_void_p()
            flag = ctypes.c_int32()
            result = api.call(7, HRESULT, wide("printer-controller.alias"), ctypes.byref(value), ctypes.byref(flag))
            check(result == 0 and value.value, "slot %d's session does not read the controller: 0x%08X" %
                  (create, result))
            check(api.call(2, ctypes.c_uint32) == 0, "the object outlives its last release")
    print("ok")


def main():
    folder, printer, devmode_file = sys.argv[1:4]
    new_api = api_maker(folder)

    name = wide(printer)
    api = new_api()

    # The version record, without a session.
    version = ctypes.c_void_p()
    check(api.call(18, HRESULT, ctypes.byref(version)) == 0, "slot 18 failed")
    check(ctypes.string_at(version.value, 30) == struct.pack("<IIHHI7H", 1, 0, 3, 4, 0, 5, 645, 5, 0, 0, 0, 0),
          "the version record is %r" % ctypes.string_at(version.value, 30))
    check(api.call(18, HRESULT, ctypes.c_void_p(0)) == E_POINTER, "slot 18 takes a null out pointer")
    for slot in [21] + list(range(36, 58)):
        check(api.call(slot, HRESULT) == E_NOTIMPL, "slot %d is not E_NOTIMPL" % slot)

    # No session: reads, writes, an unreadable setting, the empty list.
    number = ctypes.c_int32(7)
    flag = ctypes.c_int32(1)
    value = ctypes.c_void_p(1)
    check(api.call(9, HRESULT, wide("tkdv-ms-copies"), ctypes.byref(number), ctypes.byref(flag)) == NO_SESSION,
          "a read without a session")
    check(api.call(10, HRESULT, wide("tkdv-ms-copies"), ctypes.c_int32(2)) == READ_ONLY, "a write without a session")
    check(api.call(7, HRESULT, wide("job-password"), ctypes.byref(value), ctypes.byref(flag)) == NOT_READABLE,
          "job-password is read")
    check(value.value is None, "job-password left a value")
    answer = ctypes.c_void_p()
    count = ctypes.c_uint32(5)
    check(api.call(23, HRESULT, wide("k"), ctypes.byref(answer), ctypes.byref(count)) == 0, "slot 23 failed")
    check(count.value == 0 and answer.value and answer_texts(answer.value, 0) == ([], []),
          "slot 23 without a session is not an empty list")

    # Client codes and the DEVMODE entry's null checks.
    check(api.call(6, HRESULT, ctypes.c_uint32(READ_WRITE), ctypes.c_void_p(0), ctypes.c_void_p(0)) == E_POINTER,
          "a null DEVMODE with a null name")
    check(api.call(3, HRESULT, ctypes.c_uint32(0x1234), name) == UNKNOWN_CLIENT, "an unknown client code")
    check(api.call(3, HRESULT, ctypes.c_uint32(READ_WRITE), name) == 0, "a known client code opens no session")
    check(not mapped("libflowplugC.so"), "opening the session loaded the workflow plug-in")
    check(api.call(9, HRESULT, wide("tkdv-ms-copies"), ctypes.byref(number), ctypes.byref(flag)) == 0,
          "the first read failed")
    check(mapped("libflowplugC.so") and mapped("libtavikuicore.so"),
          "the first read did not load the workflow plug-in and the core driver")
    check(api.call(7, HRESULT, wide("tkdv-ms-copies"), ctypes.byref(value), ctypes.byref(flag)) == WRONG_TYPE,
          "an integer setting is read as a keyword")
    check(api.call(9, HRESULT, wide("user-name.alias"), ctypes.byref(number), ctypes.byref(flag)) == UNKNOWN_KEYWORD,
          "the integer entry takes an API keyword")
    supported = ctypes.c_int32(1)
    check(api.call(19, HRESULT, wide("no-such-feature"), ctypes.byref(supported)) == UNKNOWN_KEYWORD and
          supported.value == 0, "slot 19 on an unknown keyword")

    # Answers: one pooled text per text, old answers' texts stay readable.
    first = ctypes.c_void_p()
    first_count = ctypes.c_uint32()
    check(api.call(23, HRESULT, wide("features"), ctypes.byref(first), ctypes.byref(first_count)) == 0, "slot 23")
    first_pointers, first_texts = answer_texts(first.value, first_count.value)
    check("tkdv-ms-copies" in first_texts, "slot 23 lists no tkdv-ms-copies: %r" % first_texts)
    second = ctypes.c_void_p()
    second_count = ctypes.c_uint32()
    check(api.call(23, HRESULT, wide("features"), ctypes.byref(second), ctypes.byref(second_count)) == 0, "slot 23")
    second_pointers, second_texts = answer_texts(second.value, second_count.value)
    check(second_texts == first_texts and second_pointers == first_pointers, "a text is pooled twice")
    check([text_at(p) for p in first_pointers] == first_texts, "an old answer's texts are gone")
    for keyword in first_texts:
        is_supported = ctypes.c_int32(0)
        check(api.call(19, HRESULT, wide(keyword), ctypes.byref(is_supported)) == 0 and is_supported.value,
              "slot 23 lists %s, which slot 19 does not call supported" % keyword)
    check(api.call(2, ctypes.c_uint32) == 0, "the object outlives its last release")

    # A read-only session: every write and Apply refused; reads, slots 19
    # to 23 and the mass-set brackets answer.
    api = new_api()
    check(api.call(3, HRESULT, ctypes.c_uint32(READ_ONLY_CLIENT), name) == 0, "no read-only session")
    check(api.call(10, HRESULT, wide("tkdv-ms-copies"), ctypes.c_int32(2)) == READ_ONLY, "a read-only write")
    check(api.call(8, HRESULT, wide("job-sheets"), wide("none")) == READ_ONLY, "a read-only keyword write")
    check(api.call(13, HRESULT, wide("job-sheets")) == READ_ONLY, "a read-only unspecify")
    check(api.call(14, HRESULT) == READ_ONLY, "a read-only Apply")
    check(api.call(17, HRESULT) == READ_ONLY, "a read-only RestoreDefaults")
    check(api.call(9, HRESULT, wide("tkdv-ms-copies"), ctypes.byref(number), ctypes.byref(flag)) == 0,
          "a read-only read")
    check(api.call(15, HRESULT) == 0 and api.call(16, HRESULT) == 0, "read-only mass-set brackets")
    is_supported = ctypes.c_int32(0)
    check(api.call(19, HRESULT, wide("job-sheets"), ctypes.byref(is_supported)) == 0 and is_supported.value,
          "slot 19 in a read-only session")
    check(api.call(20, HRESULT, wide("job-sheets"), ctypes.byref(answer), ctypes.byref(count)) == 0 and
          "none" in answer_texts(answer.value, count.value)[1], "slot 20 in a read-only session")
    low = ctypes.c_int32()
    high = ctypes.c_int32()
    check(api.call(22, HRESULT, wide("tkdv-ms-copies"), ctypes.byref(low), ctypes.byref(high)) == 0 and
          low.value <= 1 <= high.value, "slot 22 in a read-only session")
    check(api.call(23, HRESULT, wide("features"), ctypes.byref(answer), ctypes.byref(count)) == 0 and count.value > 0,
          "slot 23 in a read-only session")
    api.call(2, ctypes.c_uint32)

    # A DEVMODE session works in place and writes nothing past the DEVMODE.
    with open(devmode_file, "rb") as f:
        published = f.read()
    size, extra = struct.unpack_from("<HH", published, 68)
    guard = bytes(range(64))
    buffer = ctypes.create_string_buffer(published[:size + extra] + guard, size + extra + 64)
    api = new_api()
    check(api.call(6, HRESULT, ctypes.c_uint32(READ_WRITE), name, buffer) == 0, "the DEVMODE session does not open")
    check(api.call(10, HRESULT, wide("tkdv-ms-copies"), ctypes.c_int32(4)) == 0, "copies 4 are refused")
    check(api.call(14, HRESULT) == 0, "Apply of the DEVMODE session failed")
    check(api.call(2, ctypes.c_uint32) == 0, "the object outlives its last release")
    check(struct.unpack_from("<h", buffer.raw, 86)[0] == 4, "dmCopies is not 4 after Apply")
    check(buffer.raw[size + extra:] == guard, "Apply wrote past the DEVMODE")
    api = new_api()
    check(api.call(6, HRESULT, ctypes.c_uint32(READ_WRITE), name, buffer) == 0, "the DEVMODE does not open again")
    check(api.call(9, HRESULT, wide("tkdv-ms-copies"), ctypes.byref(number), ctypes.byref(flag)) == 0 and
          number.value == 4, "a new session reads %d copies" % number.value)
    api.call(2, ctypes.c_uint32)

    # Another driver's DEVMODE, and one whose private part cannot hold the block.
    for what, data in (("another driver's", published[:size] + bytes(64)),
                       ("a short private part", published[:68] + struct.pack("<HH", size, 64) +
                        published[72:size] + bytes(64))):
        if what == "another driver's":
            data = data[:68] + struct.pack("<HH", size, 0) + data[72:]
        other = ctypes.create_string_buffer(data, len(data))
        api = new_api()
        check(api.call(6, HRESULT, ctypes.c_uint32(READ_WRITE), name, other) == E_FAIL,
              "%s DEVMODE opened a session" % what)
        check(api.call(9, HRESULT, wide("tkdv-ms-copies"), ctypes.byref(number), ctypes.byref(flag)) == NO_SESSION,
              "%s DEVMODE left a session" % what)
        api.call(2, ctypes.c_uint32)
    print("ok")


if sys.argv[1:2] == ["identity"]:
    identity(*sys.argv[2:4])
elif sys.argv[1:2] == ["values"]:
    values(*sys.argv[2:5])
elif sys.argv[1:2] == ["packs"]:
    packs(*sys.argv[2:6])
elif sys.argv[1:2] == ["stapling"]:
    stapling(*sys.argv[2:5])
elif sys.argv[1:2] == ["reads"]:
    reads(*sys.argv[2:4])
else:
    main()
