#!/usr/bin/env python3
"""End-to-end: the job matrix. One job for each setting a person chooses,
on the fixture product of every controller family, each job rendered once
by Ghostscript behind the device prelude and looked at as a person would
look at what comes out of the printer.

    jobmatrix.py HOST PRELUDE [--rows REGEX]

HOST is tavik-host, PRELUDE the device prelude (tests/peers/psdevice);
--rows runs only the rows whose setting or product the expression finds.
Every row is a job of its own: it runs on a copy of a state folder in
which its product's printer was installed by a first job (a product with
one row prints in a fresh one), so no row sees what another left, and the
rows run two at a time. Each failing row is named with what it saw; the
test fails when one does.

What a row can expect of its job (the ROWS table below):
- status, said: the command's exit status, and the one line it says on
  standard error (a regular expression; without one it says nothing);
- printed: the sheet sides Ghostscript prints, a copy each;
- paper: every page's size in points, as the device prelude logs it;
- cells, turn: (txtwrite's texts) the page numbers each sheet shows in its
  cells, read left to right and top to bottom across the sheet as it
  stands, "|" between the sheets and "-" for an empty cell; and how the
  pages' text runs on the paper ("upright", "ccw": turned a quarter
  counter-clockwise, the page's top along the paper's left edge, "cw",
  "down");
- fit: the N pages a sheet of a grid's cells, each scaled alike both ways
  and centred in its cell, as tests/e2e/sheetlayout.py checks it;
- asks: what the job asks of the device, as the prelude logs it ("Duplex
  true": every request of Duplex asks true);
- ink: the first sheet's ink (png16m-like pixels at 20 dpi): "colour" or
  "grey";
- reads: texts tesseract reads on the first sheet (36 dpi), turned back
  upright as turn says the pages' text runs; slanted: texts it reads there
  once the sheet, so turned back, is also turned as far back as the
  watermark's angle (the user's watermark 1 at watermark_angle) slants it;
- head, held, billed: the job header as a device reads it (the PJL lexer
  of tests/e2e/pjlheader.py): lines it holds, the passcode the device holds
  the job for, the accounting ids it bills;
- flags: the watermark macro's draw flags the job's device context was
  sent (its escape), bits held and bits lacked.
A row marked with a known fault (known_fault) finds a fault still to be
mended: it is reported and must fail, until it passes and the mark comes
off. A row's job may need something first: commands of tavik-host in its state
folder (before), the user's watermark 1 at an angle (watermark_angle: 0 for
a horizontal one, as the watermark sheet saves one), the prompt's answers.
"""
import concurrent.futures
import glob
import math
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import traceback

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import pjlheader  # noqa: E402
import sheetlayout  # noqa: E402

A4 = (595, 842)
A5 = (420, 595)
LETTER = (612, 792)

# How a job is rendered: txtwrite's texts at 72 dpi, pixels at 20 dpi, or
# pixels at 36 dpi for tesseract.
TEXT, PIXELS, OCR = 'text', 'pixels', 'ocr'

# The accounting set-up of the halcyon device that asks for the ids on
# every job and keeps none.
NETWORK_ACCOUNTING = ('--device-setting installable-options-actual-col/tkdv-dev-job-accounting-system-selection=network'
                      ' --device-setting tkdv-dev-accounting-prompt-option=every-job'
                      ' --device-setting tkdv-dev-accounting-save-ids=off')
# The watermark draw flags of the families' DEVMODEs.
HALCYON_BIT, TAMARACK_BIT = 0x200000, 0x8000


class Row:
    def __init__(self, setting, product, job, look=None, status=0, said=None, printed=None, paper=None, cells=None,
                 turn=None, fit=None, asks=(), ink=None, reads=(), slanted=(), head=(), held=None, billed=None,
                 flags=None, before=(), watermark_angle=None, answers=(), stdout=None, known_fault=None):
        self.setting, self.product, self.job, self.look = setting, product, job, look
        self.status, self.said, self.printed, self.paper = status, said, printed, paper
        self.cells, self.turn, self.fit, self.asks, self.ink, self.reads = cells, turn, fit, asks, ink, reads
        self.slanted = slanted
        self.head, self.held, self.billed, self.flags = head, held, billed, flags
        self.before, self.watermark_angle = before, watermark_angle
        self.answers, self.stdout = answers, stdout
        # A fault the row finds that is still to be mended: the row must
        # fail, and says so until it passes (then the mark comes off).
        self.known_fault = known_fault

    def name(self):
        return '%s, on %s' % (self.setting, self.product)


def uncollated_copies(product):
    return Row('2 copies, uncollated', product, '--pages 2 copies=2 sheet-collate=uncollated', PIXELS, printed=4,
               paper=A4, asks=('setpagedevice NumCopies 2', 'setpagedevice Collate false'))


def two_sided(product):
    return Row('two-sided, long edge', product, '--pages 2 sides=two-sided-long-edge', TEXT, printed=2, paper=A4,
               cells='1 | 2', turn='upright', asks=('setpagedevice Duplex true', 'setpagedevice Tumble false'))


def landscape(product, turn):
    return Row('landscape', product, '--pages 1 tkdv-ms-orientation=ms-landscape', TEXT, printed=1, paper=A4,
               cells='1', turn=turn)


def a5_paper(product):
    return Row('A5 paper', product, '--pages 1 tkdv-media-size-option=iso-a5', TEXT, printed=1, paper=A5, cells='1',
               turn='upright')


def two_up(product, turn):
    return Row('2-up', product, '--pages 4 tkdv-page-layout=2-up', TEXT, printed=2, paper=A4, cells='1 2 | 3 4',
               turn=turn, fit=(4, 2, 2, 1))


def landscape_watermark(product, orientation, turn, degrees):
    """The user's watermark 1 ("Confidential") at the angle on a page of the
    landscape orientation, whose text runs as turn says."""
    texts = dict(reads=('Page 1 of 1', 'Confidential')) if degrees == 0 else \
        dict(reads=('Page 1 of 1',), slanted=('Confidential',))
    return Row('a watermark at %d degrees, %s' % (degrees, orientation.replace('-', ' ')), product,
               '--pages 1 tkdv-watermark=1 tkdv-ms-orientation=ms-' + orientation, OCR, printed=1, paper=A4,
               turn=turn, watermark_angle=degrees, **texts)


def back_to_front_two_up(product, turn):
    return Row('back to front, 2-up', product, '--pages 5 tkdv-ms-page-order=ms-reverse tkdv-page-layout=2-up', TEXT,
               printed=3, paper=A4, cells='5 - | 3 4 | 1 2', turn=turn)


def back_to_front_two_sided(product):
    return Row('back to front, two-sided', product, '--pages 3 tkdv-ms-page-order=ms-reverse sides=two-sided-long-edge',
               TEXT, printed=4, paper=A4, cells='3 | - | 1 | 2', turn='upright',
               asks=('setpagedevice Duplex true', 'setpagedevice Tumble false'))


# The generated pages' text ("Page N of M", 24 points high at 72, 72 of
# the page's top left corner) and the documents' ("Document page N", 48
# points high at 72, 142) as tests/e2e/sheetlayout.py measures them.
GENERATED_TEXT = ('Page ([0-9]+) of', A4, (72, 72, 24))
DOCUMENT_TEXT = ('Document page ([0-9]+)', A4, (72, 142, 48))

# The tamarack and basalt families turn a landscape page a half turn more
# for their devices (the page's top along the paper's right edge), and
# basalt lays a 2-up sheet so as well.
ROWS = [
    # ---- Every family's product: copies, collation, sides, orientation,
    # ---- paper and N-up, each through that family's job generator.
    uncollated_copies('halcyon'), two_sided('halcyon'), landscape('halcyon', 'ccw'), a5_paper('halcyon'),
    two_up('halcyon', 'ccw'),
    uncollated_copies('tamarack'), two_sided('tamarack'), landscape('tamarack', 'cw'), a5_paper('tamarack'),
    two_up('tamarack', 'ccw'),
    uncollated_copies('quilln'), two_sided('quilln'), landscape('quilln', 'ccw'), a5_paper('quilln'),
    two_up('quilln', 'ccw'),
    uncollated_copies('basalt'), two_sided('basalt'), landscape('basalt', 'cw'), a5_paper('basalt'),
    two_up('basalt', 'cw'),
    uncollated_copies('obelisk'), two_sided('obelisk'), landscape('obelisk', 'ccw'), a5_paper('obelisk'),
    two_up('obelisk', 'ccw'),
    uncollated_copies('ludgate'), two_sided('ludgate'), landscape('ludgate', 'ccw'), a5_paper('ludgate'),
    two_up('ludgate', 'ccw'),

    # ---- Copies and collation.
    Row('2 copies, collated', 'halcyon', '--pages 2 copies=2', PIXELS, printed=4, paper=A4,
        asks=('setpagedevice NumCopies 2', 'setpagedevice Collate true')),
    Row("2 copies, the application's collation off", 'obelisk', '--pages 2 copies=2 tkdv-ms-collation=uncollated',
        PIXELS, printed=4, paper=A4, asks=('setpagedevice NumCopies 2', 'setpagedevice Collate false')),
    # A print ticket printticket made of what the person asked.
    Row('a ticket of 5 copies of A5 from printticket', 'halcyon', '--ticket ticket.xml --pages 1', PIXELS, printed=5,
        paper=A5, asks=('setpagedevice NumCopies 5',),
        before=('printticket copies=5 tkdv-media-size-option=iso-a5 > ticket.xml',)),

    # ---- Sides.
    Row('two-sided, short edge', 'halcyon', '--pages 2 sides=two-sided-short-edge', TEXT, printed=2, paper=A4,
        cells='1 | 2', turn='upright', asks=('setpagedevice Duplex true', 'setpagedevice Tumble true')),

    # ---- N pages a sheet, booklets.
    Row('4-up', 'halcyon', '--pages 5 tkdv-page-layout=4-up', TEXT, printed=2, paper=A4, cells='1 2 3 4 | 5 - - -',
        turn='upright', fit=(5, 4, 2, 2)),
    Row('4-up', 'tamarack', '--pages 5 tkdv-page-layout=4-up', TEXT, printed=2, paper=A4, cells='1 2 3 4 | 5 - - -',
        turn='upright', fit=(5, 4, 2, 2)),
    Row('2-up of a document', 'obelisk', '--document {five} tkdv-page-layout=2-up', TEXT, printed=3, paper=A4,
        cells='1 2 | 3 4 | 5 -', turn='ccw', fit=(5, 2, 2, 1)),
    Row('booklet', 'halcyon', '--pages 4 tkdv-booklet=true', TEXT, printed=2, paper=A4, cells='4 1 | 2 3', turn='ccw',
        asks=('setpagedevice Duplex true', 'setpagedevice Tumble true')),
    Row('booklet', 'basalt', '--pages 4 tkdv-booklet=true', TEXT, printed=2, paper=A4, cells='4 1 | 2 3', turn='cw'),
    Row('booklet of a document', 'halcyon', '--document {five} tkdv-booklet=true', TEXT, printed=4, paper=A4,
        cells='- 1 | 2 - | - 3 | 4 5', turn='ccw'),
    Row('booklet of a document', 'tamarack', '--document {five} tkdv-booklet=true', TEXT, printed=4, paper=A4,
        cells='- 1 | 2 - | - 3 | 4 5', turn='cw'),

    # ---- Pages back to front: the sheets last to first, each with its pages
    # ---- in order; the short last sheet first, on its own, and a blank
    # ---- back where it has nothing on its back.
    back_to_front_two_up('halcyon', 'ccw'), back_to_front_two_up('tamarack', 'ccw'),
    back_to_front_two_up('obelisk', 'ccw'),
    back_to_front_two_sided('halcyon'), back_to_front_two_sided('tamarack'), back_to_front_two_sided('obelisk'),
    Row('back to front, 2-up two-sided of a document', 'halcyon',
        '--document {five} tkdv-ms-page-order=ms-reverse tkdv-page-layout=2-up sides=two-sided-long-edge', TEXT,
        printed=4, paper=A4, cells='5 - | - - | 1 2 | 3 4', turn='ccw'),

    # ---- Orientation of a document wider than tall, on A4.
    Row('a landscape document', 'halcyon', '--document {wide}', TEXT, printed=2, paper=A4, cells='1 | 2', turn='ccw'),
    Row('a landscape document, landscape', 'quilln', '--document {wide} tkdv-ms-orientation=ms-landscape', TEXT,
        printed=2, paper=A4, cells='1 | 2', turn='ccw'),

    # ---- Paper sizes.
    # ---- Resolution: a product that prints at 600 dpi alone takes no
    # ---- other; the job is drawn and printed at 600, its text at its size.
    Row('1200 dpi, on a 600-dpi product', 'halcyon', '--pages 2 "tkdv-ms-resolution=1200 x 1200 x 3"', TEXT,
        printed=2, paper=A4, cells='1 | 2', turn='upright', fit=(2, 1, 1, 1),
        said=r'tavik-host print: tkdv-ms-resolution=1200 x 1200 x 3 became 600 x 600 x 3: .*'),

    Row('Letter paper', 'halcyon', '--pages 1 tkdv-media-size-option=na-letter', TEXT, printed=1, paper=LETTER,
        cells='1', turn='upright'),
    Row('a custom size, 100 x 150 mm', 'halcyon',
        '--pages 1 tkdv-media-size-custom-width=10000 tkdv-media-size-custom-length=15000', TEXT, printed=1,
        paper=(283, 425), cells='1', turn='upright'),
    Row('a custom size below the range, 1 x 1 mm', 'halcyon',
        '--pages 1 tkdv-media-size-custom-width=100 tkdv-media-size-custom-length=100', status=1,
        said=r'tavik-host print: tkdv-media-size-custom-width=100 tkdv-media-size-custom-length=100 makes a custom '
             r'size smaller than the printer.s smallest: it takes widths of \d+ to \d+ and lengths of \d+ to \d+ '
             r'hundredths of a millimetre \(.* mm to .* mm\)'),
    Row('a custom size above the range, 9 x 9 m', 'halcyon', '--pages 1 tkdv-media-size-option=TavikCustom '
        'tkdv-media-size-custom-width=900000 tkdv-media-size-custom-length=900000', TEXT,
        said=r'tavik-host print: the custom size of 9000 x 9000 mm is larger than .*: it prints on 863.6 x 1117.6 mm',
        printed=1, paper=(2448, 3168), cells='1', turn='upright'),

    # ---- Input tray.
    # A tray the printer does not offer is refused: its driver would print
    # the job from the automatic tray.
    Row('the bypass tray', 'halcyon', '--pages 1 input-tray=bypass-tray', status=1,
        said=r'tavik-host print: input-tray=bypass-tray: the printer offers no such tray, .*automatic tray'),
    # ---- Colour mode: a colour product prints colour unless told, grey
    # ---- when told; a monochrome one says black and white.
    Row('no colour mode asked', 'obelisk', '--pages 1', PIXELS, printed=1, paper=A4, ink='colour',
        head=('%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;',),
        asks=('put tavik$VirtualColorDevice ColorTransform /Automatic',)),
    Row('no colour mode asked', 'ludgate', '--pages 1', PIXELS, printed=1, paper=A4, ink='colour',
        head=('%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;',),
        asks=('put tavik$VirtualColorDevice ColorTransform /Automatic',)),
    Row('grey', 'obelisk', '--pages 1 tkdv-ms-color-mode=monochrome-grayscale', PIXELS, printed=1, paper=A4,
        ink='grey', head=('%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;',),
        asks=('put tavik$VirtualColorDevice ColorTransform /Gray',)),
    Row('colour', 'halcyon', '--pages 1 tkdv-ms-color-mode=color', PIXELS, printed=1, paper=A4,
        head=('%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;',)),

    # ---- A watermark: a horizontal one reads as the page does, and the
    # ---- job's DEVMODE names the product's own family.
    Row('a horizontal watermark', 'halcyon', '--pages 1 tkdv-watermark=1', OCR, printed=1, paper=A4,
        reads=('Page 1 of 1', 'Confidential'), flags=((HALCYON_BIT,), (TAMARACK_BIT,)), watermark_angle=0),
    Row('a horizontal watermark', 'tamarack', '--pages 1 tkdv-watermark=1', OCR, printed=1, paper=A4,
        reads=('Page 1 of 1', 'Confidential'), flags=((TAMARACK_BIT,), (HALCYON_BIT,)), watermark_angle=0),
    # The job turns its pages upside down for the device: the watermark
    # turns with them.
    Row('a horizontal watermark, pages turned for the device', 'halcyon',
        '--pages 1 tkdv-watermark=1 tkdv-subsequent-rotation=subsequent-rotation-enable', OCR, printed=1, paper=A4,
        turn='down', reads=('Page 1 of 1', 'Confidential'), watermark_angle=0),
    Row('a horizontal watermark on Letter paper', 'obelisk',
        '--pages 1 tkdv-watermark=1 tkdv-media-size-option=na-letter', OCR, printed=1, paper=LETTER,
        reads=('Page 1 of 1', 'Confidential'), flags=((), (HALCYON_BIT, TAMARACK_BIT)), watermark_angle=0),
    # On a turned page the watermark turns with the page's text, across it
    # and at its own 45 degrees, in both landscapes.
    *[landscape_watermark(product, orientation, turn, degrees)
      for product, orientation, turn in (('halcyon', 'landscape', 'ccw'), ('halcyon', 'rotated-landscape', 'cw'),
                                         ('tamarack', 'landscape', 'cw'), ('tamarack', 'rotated-landscape', 'ccw'),
                                         ('obelisk', 'landscape', 'ccw'), ('obelisk', 'rotated-landscape', 'cw'))
      for degrees in (0, 45)],

    # ---- Secure print: the device holds the job for the passcode typed.
    Row('secure print, passcode ab12', 'halcyon-secure-letters', '--pages 1 tkdv-job-type=secure-print', PIXELS,
        printed=1, paper=A4, held='ab12', answers=('ab12',)),
    Row('secure print, passcode 60381947', 'halcyon-secure', '--pages 1 tkdv-job-type=secure-print', PIXELS,
        printed=1, paper=A4, held='60381947', answers=('60381947',)),
    Row('secure print, passcode 4827', 'tamarack-secure', '--pages 1 tkdv-job-type=secure-print', PIXELS, printed=1,
        paper=A4, asks=('RRCustomProcs setjobtype (4827tavik-host print) 3',), answers=('4827',)),

    # ---- Stapling, on the product whose finisher staples.
    Row('two staples, left', 'tamarack-finisher', '--pages 2 tkdv-ui-finshing-2-staples=tkdv-28', TEXT, printed=2,
        paper=A4, cells='1 | 2', turn='upright',
        asks=('setpagedevice Staple 3', 'setpagedevice StapleDetails.StapleMode 2',
              'setpagedevice OutputType (Finisher Bin)')),
    Row('one staple, top left', 'tamarack-finisher', '--pages 2 tkdv-ui-finshing-1-staple=tkdv-20', TEXT, printed=2,
        paper=A4, cells='1 | 2', turn='upright',
        asks=('setpagedevice Staple 3', 'setpagedevice StapleDetails.StapleMode 0',
              'setpagedevice OutputType (Finisher Bin)')),
    # The family's staple request names no other corner: the product does
    # not offer one, and print refuses it rather than print it unstapled.
    Row('one staple, top right', 'tamarack-finisher', '--pages 2 tkdv-ui-finshing-1-staple=tkdv-22', status=1,
        said=r'tavik-host print: unknown value "tkdv-22" for "tkdv-ui-finshing-1-staple" .*; allowed: tkdv-20'),
    # No staple on paper of A5 or smaller: the product's rule takes it off.
    Row('one staple on A6 paper', 'tamarack-finisher',
        '--pages 2 tkdv-media-size-option=iso-a6 tkdv-ui-finshing-1-staple=tkdv-20', TEXT, printed=2,
        paper=(298, 420), cells='1 | 2', turn='upright', asks=('setpagedevice Staple 0',),
        said=r'tavik-host print: tkdv-ui-finshing-simple-staple=tkdv-20 became unspecified '
        r'\(rule simple-staple-small-paper\)'),

    # ---- Accounting ids typed at the prompt: one the job header cannot
    # ---- carry is refused and asked again, never billed as another id.
    Row('accounting ids Zoë, then Zoe', 'halcyon', '--pages 1 ' + NETWORK_ACCOUNTING, PIXELS, printed=1, paper=A4,
        said=r'tavik-host print: Job Accounting: The user ID may hold only .*',
        billed='TVK_USERID,Zoe TVK_ACCTID,acct-17',
        answers=('Zoë\tacct-17', 'Zoe\tacct-17')),

    # ---- A job that cannot be written is not printed.
    Row('the job to a full standard output', 'halcyon', '--pages 2', stdout='/dev/full', status=1,
        said=r'tavik-host print: standard output: cannot be written \(No space left on device\)'),
]


def five_page_document():
    """Five portrait A4 pages, "Document page N" on each."""
    lines = ['%!PS-Adobe-3.0', '%%BoundingBox: 0 0 595 842', '%%Pages: 5', '%%EndComments', '%%BeginProlog',
             '/F {/Helvetica findfont 48 scalefont setfont} def', '%%EndProlog']
    for page in range(1, 6):
        lines += ['%%%%Page: %d %d' % (page, page), 'F 72 700 moveto (Document page %d) show showpage' % page]
    return '\n'.join(lines + ['%%Trailer', '%%EOF']) + '\n'


def wide_document():
    """Two landscape A4 pages (842 x 595 points), "Document page N" on each."""
    lines = ['%!PS-Adobe-3.0', '%%BoundingBox: 0 0 842 595', '%%Pages: 2', '%%EndComments', '%%BeginProlog',
             '/F {/Helvetica findfont 48 scalefont setfont} def', '%%EndProlog']
    for page in range(1, 3):
        lines += ['%%%%Page: %d %d' % (page, page), 'F 72 453 moveto (Document page %d) show showpage' % page]
    return '\n'.join(lines + ['%%Trailer', '%%EOF']) + '\n'


class RowFailure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise RowFailure(message)


class Matrix:
    def __init__(self, host, prelude, work):
        self.host, self.prelude, self.work = host, prelude, work
        self.documents = {'five': os.path.join(work, 'five.ps'), 'wide': os.path.join(work, 'wide.ps')}
        with open(self.documents['five'], 'w') as out:
            out.write(five_page_document())
        with open(self.documents['wide'], 'w') as out:
            out.write(wide_document())
        self.templates = {}

    def environment(self, state, product):
        env = dict(os.environ)
        env.update(TAVIK_ROOT=state, TAVIK_PRODUCT=product, TAVIK_PAPER_SIZES='metric')
        for name in ('TAVIK_PROMPT_ANSWERS', 'TAVIK_TIME_SHIFT', 'TAVIK_TRACE'):
            env.pop(name, None)
        return env

    def install(self, product, state=None):
        """A state folder whose printer a first job of the product installed."""
        state = state or os.path.join(self.work, 'template-' + product)
        done = subprocess.run([self.host, 'print', '--pages', '1', '-o', os.devnull],
                              env=self.environment(state, product), stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
        if done.returncode != 0:
            raise RuntimeError('the first job on %s failed: %s' % (product, done.stderr.decode(errors='replace')))
        return state

    def run(self, number, row):
        folder = os.path.join(self.work, 'row%02d' % number)
        os.mkdir(folder)
        state = os.path.join(folder, 'state')
        if row.product in self.templates:
            shutil.copytree(self.templates[row.product], state, symlinks=True)
        elif row.watermark_angle is not None:
            # The user's watermarks are there once a job has printed.
            self.install(row.product, state)
        env = self.environment(state, row.product)
        for command in row.before:
            arguments, _, target = command.partition(' > ')
            with open(os.path.join(folder, target.strip()) if target else os.devnull, 'wb') as out:
                done = subprocess.run([self.host] + shlex.split(arguments), cwd=folder, env=env,
                                      stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.PIPE)
            expect(done.returncode == 0, 'tavik-host %s failed: %s' % (command, done.stderr.decode(errors='replace')))
        if row.watermark_angle is not None:
            set_watermark_angle(state, row.watermark_angle)
        if row.answers:
            answers = os.path.join(folder, 'answers')
            with open(answers, 'w', encoding='utf-8') as out:
                out.write(''.join(line + '\n' for line in row.answers))
            os.chmod(answers, 0o600)
            env['TAVIK_PROMPT_ANSWERS'] = answers
        job = os.path.join(folder, 'job.prn')
        escapes = os.path.join(folder, 'escapes')
        arguments = [self.host, 'print'] + shlex.split(row.job.format(**self.documents))
        if row.flags is not None:
            arguments += ['--escape-log', escapes]
        if row.stdout is None:
            arguments += ['-o', job]
        with open(row.stdout or os.devnull, 'wb') as out:
            done = subprocess.run(arguments, cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                  stderr=subprocess.PIPE, start_new_session=True)
        said = done.stderr.decode('utf-8', errors='replace').splitlines()
        expect(done.returncode == row.status, 'status %d, not %d: %s' % (done.returncode, row.status, said))
        if row.said is None:
            expect(not said, 'it said %s' % said)
        else:
            expect(len(said) == 1 and re.fullmatch(row.said, said[0]), 'it said %s, not one line like "%s"' %
                   (said, row.said))
        if row.status != 0:
            expect(not os.path.exists(job), 'a refused job left its stream')
            return
        if row.look is not None:
            self.look(row, folder, job)
        data = open(job, 'rb').read()
        if row.head:
            head = [line.rstrip('\r') for line in pjlheader.header_of(data).decode('latin-1').split('\n')]
            for line in row.head:
                expect(line in head, 'the head of the stream lacks "%s": %s' % (line, [l for l in head if 'OID' in l]))
        if row.held is not None:
            try:
                held = pjlheader.held_passcode(data)
            except ValueError as error:
                raise RowFailure('the device holds no job: %s' % error)
            expect(held == row.held, 'the device holds the job for "%s", not "%s"' % (held, row.held))
        if row.billed is not None:
            billed = ' '.join(re.fullmatch(r'PS %%OID_ATT_ACCOUNTING_INFORMATION_AVP "(.*)";', token).group(1)
                              for token in pjlheader.lex(pjlheader.header_of(data))
                              if token.startswith('PS %%OID_ATT_ACCOUNTING_INFORMATION_AVP '))
            expect(billed == row.billed, 'the job bills "%s", not "%s"' % (billed, row.billed))
        if row.flags is not None:
            held_bits, lacked_bits = row.flags
            escaped = open(escapes).read().split('\n')[:-1]
            expect(len(escaped) == 1 and escaped[0].startswith('0xF4357504 '), 'the escapes sent: %s' % escaped)
            _, flags = struct.unpack_from('<II', open(escapes + '.1', 'rb').read(), 0)
            for bit in held_bits:
                expect(flags & bit, "the watermark's draw flags 0x%X lack 0x%X" % (flags, bit))
            for bit in lacked_bits:
                expect(not flags & bit, "the watermark's draw flags 0x%X hold 0x%X" % (flags, bit))

    def look(self, row, folder, job):
        """Ghostscript's one rendering of the job and what it shows."""
        device = {TEXT: ['-sDEVICE=txtwrite', '-dTextFormat=0', '-r72', '-dFIXEDRESOLUTION',
                         '-sOutputFile=' + os.path.join(folder, 'texts.xml')],
                  PIXELS: ['-sDEVICE=ppmraw', '-r20', '-sOutputFile=' + os.path.join(folder, 'sheet-%d.ppm')],
                  OCR: ['-sDEVICE=ppmraw', '-r36', '-sOutputFile=' + os.path.join(folder, 'sheet-%d.ppm')]}[row.look]
        done = subprocess.run(['gs', '-q', '-dSAFER', '-dBATCH', '-dNOPAUSE'] + device + [self.prelude, job],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        log = done.stdout.decode('latin-1').splitlines()
        expect(done.returncode == 0, 'Ghostscript refused the job: %s' % log[-5:])
        logged = [line[len('TVKLOG '):] for line in log if line.startswith('TVKLOG ')]
        pages = [tuple(int(n) for n in line.split()[2:4]) for line in logged if line.startswith('page ')]
        if row.paper is not None:
            expect(pages and set(pages) == {row.paper}, 'pages of %s points, not %s' % (sorted(set(pages)), row.paper))
        for ask in row.asks:
            if ask.startswith('setpagedevice '):
                key = ask.split()[1]
                requests = sorted({line for line in logged if line.split()[:2] == ['setpagedevice', key]})
                expect(requests == [ask], 'the device was asked %s, not "%s"' % (requests or 'no ' + key, ask))
            else:
                expect(ask in logged, 'the device was not asked "%s"' % ask)
        if row.look == TEXT:
            sheets = sheetlayout.read_sheets(os.path.join(folder, 'texts.xml'))
            printed = len(sheets)
            if row.cells is not None:
                self.read_cells(row, sheets, pages)
            if row.fit is not None:
                self.check_fit(row, folder)
        else:
            images = sorted(glob.glob(os.path.join(folder, 'sheet-*.ppm')),
                            key=lambda path: int(path.rsplit('-', 1)[1][:-4]))
            printed = len(images)
            if row.ink is not None:
                ink = sheet_ink(images[0])
                expect(ink == row.ink, 'the first sheet has %s ink, not %s' % (ink, row.ink))
            quarters = QUARTERS_BACK[row.turn or 'upright']
            if row.reads:
                # Beside a slanted watermark the page's text is found as
                # sparse text: tesseract's page layout takes the two for one
                # block and reads neither.
                text = tesseract(images[0], quarters, folder, sparse=bool(row.slanted))
                for wanted in row.reads:
                    expect(wanted in text, 'tesseract does not read "%s" on the sheet: %r' % (wanted, text))
            if row.slanted:
                text = tesseract(images[0], quarters, folder, row.watermark_angle)
                for wanted in row.slanted:
                    expect(wanted in text, 'tesseract does not read "%s" on the sheet laid %d degrees back: %r' %
                           (wanted, row.watermark_angle, text))
        if row.printed is not None:
            expect(printed == row.printed, '%d sheet sides printed, not %d' % (printed, row.printed))

    def read_cells(self, row, sheets, pages):
        wanted = [sheet.split() for sheet in row.cells.split('|')]
        shown = []
        for index, spans in enumerate(sheets):
            cells = len(wanted[min(index, len(wanted) - 1)])
            columns, rows = {1: (1, 1), 2: (2, 1), 4: (2, 2), 6: (3, 2), 9: (3, 3), 16: (4, 4)}[cells]
            width, height = pages[index] if index < len(pages) else (row.paper or A4)
            seen = ['-'] * cells
            for span in spans:
                number = re.search(r'\b(?:Document page|Page) ([0-9]+)', span['text'])
                if number is None:
                    continue
                way = sheetlayout.DIRECTIONS[sheetlayout.direction(span['box'])]
                expect(way == row.turn, 'page %s runs %s on the paper, not %s' % (number.group(1), way, row.turn))
                u, v, standing_width, standing_height = sheetlayout.standing_position(span['box'], width, height)
                column = min(columns - 1, max(0, int(u * columns // standing_width)))
                line = min(rows - 1, max(0, int(v * rows // standing_height)))
                cell = line * columns + column
                expect(seen[cell] == '-', 'sheet %d shows pages %s and %s in one cell' %
                       (index + 1, seen[cell], number.group(1)))
                seen[cell] = number.group(1)
            shown.append(' '.join(seen))
        expect(shown == [' '.join(sheet) for sheet in wanted],
               'the sheets show "%s", not "%s"' % (' | '.join(shown), row.cells))

    def check_fit(self, row, folder):
        pages, per_sheet, columns, rows = row.fit
        pattern, (page_width, page_height), text = DOCUMENT_TEXT if '--document' in row.job else GENERATED_TEXT
        width, height = row.paper
        standing = 'landscape' if row.turn in ('ccw', 'cw') else 'portrait'
        arguments = [os.path.join(folder, 'texts.xml'), pattern, pages, per_sheet, columns, rows, standing, width,
                     height, page_width, page_height] + list(text)
        try:
            sheetlayout.sheets_command([str(argument) for argument in arguments])
        except SystemExit as failure:
            raise RowFailure(str(failure.code))


def set_watermark_angle(state, degrees):
    """The user's watermark 1 at the angle, as the watermark sheet saves one (0: a horizontal one)."""
    import configparser
    found = glob.glob(os.path.join(state, 'Users', '*', 'AppData', 'Tavik', 'TvkWmV5.ini'))
    expect(len(found) == 1, 'no watermark file in the state folder: %s' % found)
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    ini.read(found[0])
    ini['1']['FontEscapement'] = str(degrees * 10)
    mode = os.stat(found[0]).st_mode
    os.chmod(found[0], 0o600)
    with open(found[0], 'w') as out:
        ini.write(out, space_around_delimiters=False)
    os.chmod(found[0], mode & 0o777)


def sheet_ink(path):
    """ "colour" for a sheet with pixels of colour, "grey" for one with ink but none of colour, else "none"."""
    _, _, pixels = sheetlayout.read_ppm(path)
    inked = coloured = False
    for at in range(0, len(pixels), 3):
        r, g, b = pixels[at], pixels[at + 1], pixels[at + 2]
        inked = inked or min(r, g, b) < 230
        if max(r, g, b) - min(r, g, b) > 24:
            coloured = True
            break
    return 'colour' if coloured else 'grey' if inked else 'none'


# The quarters clockwise that turn a sheet whose text runs so back upright.
QUARTERS_BACK = {'upright': 0, 'ccw': 1, 'down': 2, 'cw': 3}


def tesseract(path, quarters, folder, degrees=0, sparse=False):
    """What tesseract reads on the sheet turned by the quarters clockwise,
    then by the degrees clockwise, its light ink (a watermark's) made black;
    sparse: read as scattered texts rather than as a page of blocks."""
    masked = os.path.join(folder, 'masked.ppm')
    sheetlayout.mask_command([path, masked, '250'])
    if quarters:
        sheetlayout.turn_command([masked, masked, str(quarters)])
    if degrees:
        turn_by_degrees(masked, degrees)
    done = subprocess.run(['tesseract', masked, '-'] + (['--psm', '11'] if sparse else []), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)
    expect(done.returncode == 0, 'tesseract failed')
    return done.stdout.decode('utf-8', errors='replace')


def turn_by_degrees(path, degrees):
    """The P6 picture at PATH turned by the degrees clockwise about its
    centre, on a white ground large enough to hold all of it (each pixel
    the nearest one of the picture)."""
    width, height, pixels = sheetlayout.read_ppm(path)
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    side = int(math.ceil(math.hypot(width, height)))
    out = bytearray(b'\xff' * (side * side * 3))
    for y in range(side):
        dy = y - side / 2
        for x in range(side):
            dx = x - side / 2
            # The picture's pixel that lands here: the turn undone.
            u = int(round(cos * dx + sin * dy + width / 2))
            v = int(round(-sin * dx + cos * dy + height / 2))
            if 0 <= u < width and 0 <= v < height:
                at = (v * width + u) * 3
                out[(y * side + x) * 3:(y * side + x) * 3 + 3] = pixels[at:at + 3]
    with open(path, 'wb') as target:
        target.write(b'P6\n%d %d\n255\n' % (side, side) + bytes(out))


def main():
    arguments = sys.argv[1:]
    chosen = None
    if len(arguments) == 4 and arguments[2] == '--rows':
        chosen = re.compile(arguments[3])
        arguments = arguments[:2]
    if len(arguments) != 2:
        sys.exit(__doc__)
    for tool in ('gs', 'tesseract'):
        if shutil.which(tool) is None:
            sys.exit('jobmatrix.py: %s is not installed (scripts/bootstrap installs it)' % tool)
    host, prelude = (os.path.abspath(argument) for argument in arguments)
    rows = [(n, row) for n, row in enumerate(ROWS, 1) if chosen is None or chosen.search(row.name())]
    work = tempfile.mkdtemp(prefix='jobmatrix.')
    failures = []
    known = []
    try:
        matrix = Matrix(host, prelude, work)
        products = sorted({row.product for _, row in rows})
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            # A product of more than one row installs its printer once.
            shared = [product for product in products if sum(row.product == product for _, row in rows) > 1]
            for product, state in zip(shared, pool.map(matrix.install, shared)):
                matrix.templates[product] = state
            outcomes = {pool.submit(matrix.run, n, row): (n, row) for n, row in rows}
            for future in concurrent.futures.as_completed(outcomes):
                n, row = outcomes[future]
                try:
                    future.result()
                    if row.known_fault is not None:
                        failures.append((n, '%s: passes, yet it is marked as a known fault (%s): take the mark off' %
                                         (row.name(), row.known_fault)))
                except RowFailure as failure:
                    if row.known_fault is None:
                        failures.append((n, '%s: %s' % (row.name(), failure)))
                    else:
                        known.append((n, '%s: a known fault, %s: %s' % (row.name(), row.known_fault, failure)))
                except Exception:  # a fault of the test itself, named with its row
                    failures.append((n, '%s: %s' % (row.name(), traceback.format_exc(limit=-2))))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for _, said in sorted(known):
        print('jobmatrix.py: ' + said, file=sys.stderr)
    for _, failure in sorted(failures):
        print('jobmatrix.py: ' + failure, file=sys.stderr)
    if failures:
        sys.exit('jobmatrix.py: %d of %d rows failed' % (len(failures), len(rows)))
    print('jobmatrix.py: %d rows ok%s' % (len(rows) - len(known), ', %d known faults' % len(known) if known else ''))


if __name__ == '__main__':
    main()
