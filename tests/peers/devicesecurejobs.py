"""The demo device's side of encrypted and secure jobs (devicejobs.py calls it).

A job whose stream holds an encrypted section (after its PJL language
switch, an "openssl enc" stream, "Salted__" first) is opened as a device
given the machine's keys opens it: the pass phrase its job ticket announces
(the "@PJL TKPT" lines' "encrypted-passphrase" of "document-encryption-col",
hexadecimal octets) is unwrapped by openssl enc -d under the machine's key
file pdlencryption.key, its UTF-16LE text is the pass phrase, and the
section is opened by openssl enc -d under it (AES-256-CBC, PBKDF2 with
SHA-256, the ticket's "key-generation-iteration" or 100000 rounds).

A job whose ticket carries its passcode ("job-password", sealed with
"tavik-simple-1": the UTF-16LE text of Base64 of a 24-byte nonce and a
libsodium secretbox of the passcode's UTF-8 under the machine's device key,
tavik-simple-1.key) is a secure job: the device holds it until its owner
gives that passcode.

The keys are read, when a job needs them, from the state folder the device
is given: $DEMO_DEVICE_KEYS, else $TAVIK_ROOT, else tavik-host's own
default ($XDG_STATE_HOME/tavik, else ~/.local/state/tavik). Neither the pass
phrase nor a passcode is written anywhere or logged: they go to openssl
through a pipe and are compared in memory.
"""
import base64
import ctypes
import ctypes.util
import hmac
import os
import re
import subprocess

SALTED = b"Salted__"
DEFAULT_ITERATIONS = 100000
# More rounds than any job asks for: a ticket asking them is refused.
LARGEST_ITERATIONS = 10000000
OPENSSL_SECONDS = 60
NONCE_BYTES = 24
TAG_BYTES = 16


def keys_folder():
    for name in ("DEMO_DEVICE_KEYS", "TAVIK_ROOT"):
        if os.environ.get(name):
            return os.environ[name]
    state = os.environ.get("XDG_STATE_HOME") or os.path.join(os.path.expanduser("~"), ".local", "state")
    return os.path.join(state, "tavik")


def ticket_value(head, element):
    """The text of the ticket's element, from the "@PJL TKPT" lines of the
    job's head; None when the ticket has none."""
    ticket = b"\n".join(line[len(b"@PJL TKPT "):] for line in head.replace(b"\r", b"").split(b"\n")
                        if line.startswith(b"@PJL TKPT "))
    match = re.search(rb"<" + element + rb"\b[^>]*>([^<]*)</" + element + rb">", ticket)
    if not match:
        return None
    # The ticket is an XML document of the driver's: UTF-8, as the job's
    # header lines are where they are valid UTF-8.
    try:
        return match.group(1).strip().decode("utf-8")
    except UnicodeDecodeError:
        return match.group(1).strip().decode("latin-1")


def openssl_decrypt(data, iterations, phrase=None, key_file=None):
    """openssl enc -d of data under the pass phrase (through a pipe) or the
    key file; the opened bytes, or raises ValueError with openssl's reason."""
    command = ["openssl", "enc", "-d", "-aes-256-cbc", "-pbkdf2", "-md", "sha256", "-iter", str(iterations)]
    if key_file is not None:
        done = subprocess.run(command + ["-pass", "file:" + key_file], input=data, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=OPENSSL_SECONDS)
    else:
        read_end, write_end = os.pipe()
        try:
            os.write(write_end, phrase.encode("utf-8") + b"\n")
            os.close(write_end)
            write_end = None
            done = subprocess.run(command + ["-pass", "fd:%d" % read_end], input=data, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, pass_fds=(read_end,), timeout=OPENSSL_SECONDS)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
    if done.returncode != 0:
        reason = done.stderr.decode("utf-8", "replace").strip().splitlines()
        raise ValueError(reason[0] if reason else "openssl enc -d failed")
    return done.stdout


def open_section(head, section):
    """The PostScript of an encrypted section, opened with the pass phrase
    the job's head announces; raises ValueError saying why it cannot be."""
    wrapped = ticket_value(head, b"encrypted-passphrase")
    if not wrapped:
        raise ValueError("its ticket announces no pass phrase")
    try:
        wrapped = bytes.fromhex(wrapped)
    except ValueError:
        raise ValueError("its ticket's pass phrase is no hexadecimal octets") from None
    iterations = ticket_value(head, b"key-generation-iteration")
    iterations = int(iterations) if iterations and iterations.isdigit() else DEFAULT_ITERATIONS
    if not 1 <= iterations <= LARGEST_ITERATIONS:
        raise ValueError("its ticket asks for %d rounds of key generation" % iterations)
    key = os.path.join(keys_folder(), "pdlencryption.key")
    if not os.path.isfile(key):
        raise ValueError("the device was given no machine key (%s)" % key)
    phrase = openssl_decrypt(wrapped, iterations, key_file=key)
    try:
        phrase = phrase.decode("utf-16-le")
    except UnicodeDecodeError:
        raise ValueError("the pass phrase opens to no text") from None
    return openssl_decrypt(section, iterations, phrase=phrase)


def take(job, head, document):
    """What the device makes of a job's head and document (the bytes after
    its language switch up to its universal exit): the document it prints
    (an encrypted one opened), having set job.sealed_passcode for a secure
    job and job.unreadable for an encrypted one it cannot open."""
    sealed = ticket_value(head, b"job-password")
    if sealed:
        job.sealed_passcode = sealed
    if not document.startswith(SALTED):
        return document
    try:
        return open_section(head, document)
    except (ValueError, OSError, subprocess.SubprocessError) as failure:
        job.unreadable = "the device cannot open the encrypted job: %s" % failure
        return b""


def _sodium():
    library = ctypes.util.find_library("sodium")
    if library is None:
        raise OSError("libsodium is not installed")
    sodium = ctypes.CDLL(library)
    if sodium.sodium_init() < 0:
        raise OSError("libsodium does not start")
    sodium.crypto_secretbox_open_easy.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_ulonglong,
                                                  ctypes.c_char_p, ctypes.c_char_p]
    return sodium


def passcode_matches(sealed, typed):
    """Whether the passcode typed at the device is the one the job's ticket
    carries sealed (the hexadecimal octets of its "job-password")."""
    try:
        text = bytes.fromhex(sealed).decode("utf-16-le")
        box = base64.b64decode(text, validate=True)
        with open(os.path.join(keys_folder(), "tavik-simple-1.key"), "rb") as f:
            key = f.read()
    except (ValueError, OSError):
        return False
    if len(key) != 32 or len(box) < NONCE_BYTES + TAG_BYTES:
        return False
    try:
        sodium = _sodium()
    except OSError:
        return False
    nonce, cipher = box[:NONCE_BYTES], box[NONCE_BYTES:]
    opened = ctypes.create_string_buffer(len(cipher) - TAG_BYTES + 1)
    if sodium.crypto_secretbox_open_easy(opened, cipher, len(cipher), nonce, key) != 0:
        return False
    return hmac.compare_digest(opened.raw[:len(cipher) - TAG_BYTES], typed.encode("utf-8"))
