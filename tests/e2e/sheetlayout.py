#!/usr/bin/env python3
"""What a person sees of a job's sheets, as Ghostscript renders them.

sheets TEXTS.xml PATTERN PAGES PER_SHEET COLUMNS ROWS STANDING W H PW PH TX TY SIZE
    TEXTS.xml: txtwrite's spans of the job (-dTextFormat=0 at 72 dpi with
    -dFIXEDRESOLUTION, one <page> per sheet); PATTERN: a regular expression
    whose first group is the page number of a page's text. The job has
    PAGES pages, PER_SHEET a sheet, on a COLUMNS x ROWS grid of the sheet as
    it stands; STANDING says how it stands, as the texts run: "portrait"
    (upright or upside down), "landscape" (turned a quarter either way),
    "upright", "ccw" (a quarter counter-clockwise: the page's top along the
    sheet's left edge), "cw" or "down" (upside down). W H: the paper, PW PH:
    the page as it stands, in points; each page's text starts at TX, TY
    points from its top left corner, SIZE points high. Every sheet must show
    its pages' texts, in reading order left to right and top to bottom
    across the sheet as it stands, each page scaled alike both ways to fit
    its cell and centred in it (positions within 2 points, sizes within a
    tenth of a point).

turn IN.ppm OUT.ppm QUARTERS
    OUT is IN turned QUARTERS quarters clockwise (a P6 picture).

mirror IN.ppm OUT.ppm
    OUT is IN mirrored left to right.

mask IN.ppm OUT.ppm LIMIT
    OUT is IN with the pixels darker than LIMIT (in every channel) black and
    the others white, for tesseract to read light text.

ink IN.ppm LIMIT
    Prints the box "left top right bottom" of the pixels darker than LIMIT
    (0 to 255 in every channel), or "none".

rules IN.ppm COLUMNS ROWS
    Prints "borders" when a dark line runs along every edge between the
    cells of a grid of COLUMNS x ROWS over the picture (within 2 pixels,
    over nine tenths of its length), "none" when none does, else the lines
    found.
"""
import math
import re
import sys

# Each direction a text may run in, as txtwrite's coordinates (y
# downwards) have it, by the name of how the sheet stands under it.
DIRECTIONS = {(1, 0): 'upright', (0, -1): 'ccw', (0, 1): 'cw', (-1, 0): 'down'}
FAMILIES = {'portrait': ('upright', 'down'), 'landscape': ('ccw', 'cw')}


def fail(message):
    sys.exit('sheetlayout.py: ' + message)


def read_sheets(path):
    sheets = []
    span = re.compile(r'<span bbox="(-?\d+) (-?\d+) (-?\d+) (-?\d+)"[^>]*size="([0-9.]+)"')
    char = re.compile(r'<char [^>]*c="([^"]*)"')
    current = None
    for line in open(path, encoding='utf-8', errors='replace'):
        if line.startswith('<page'):
            current = []
            sheets.append(current)
        elif line.startswith('<span') and current is not None:
            box = span.match(line)
            if box is None:
                fail('a span without its box: ' + line.strip())
            current.append({'box': [int(box.group(i)) for i in range(1, 5)], 'size': float(box.group(5)),
                            'text': ''})
        elif line.startswith('<char') and current:
            letter = char.match(line)
            if letter is not None:
                current[-1]['text'] += letter.group(1).replace('&amp;', '&').replace('&lt;', '<')
    return sheets


def direction(box):
    dx, dy = box[2] - box[0], box[3] - box[1]
    if dx == 0 and dy == 0:
        fail('a text of no length: %r' % box)
    if dx != 0 and dy != 0:
        fail('a text running askew: %r' % box)
    return (int(math.copysign(1, dx)) if dx else 0, int(math.copysign(1, dy)) if dy else 0)


def standing_position(box, width, height):
    """Where a text whose span has the box starts on a W x H sheet as the
    sheet stands under it (turned so that the text runs left to right):
    across and down from that sheet's top left corner, then the standing
    sheet's width and height."""
    way = direction(box)
    across = way
    down = (-way[1], way[0])
    origin = {'upright': (0, 0), 'ccw': (0, height), 'cw': (width, 0), 'down': (width, height)}[DIRECTIONS[way]]
    standing_width, standing_height = (width, height) if way[1] == 0 else (height, width)
    x, y = box[0] - origin[0], box[1] - origin[1]
    return (x * across[0] + y * across[1], x * down[0] + y * down[1], standing_width, standing_height)


def sheets_command(args):
    (path, pattern, pages, per_sheet, columns, rows, standing, width, height, page_width, page_height, tx, ty,
     size) = args
    pages, per_sheet, columns, rows = int(pages), int(per_sheet), int(columns), int(rows)
    width, height, page_width, page_height = float(width), float(height), float(page_width), float(page_height)
    tx, ty, size = float(tx), float(ty), float(size)
    allowed = FAMILIES.get(standing, (standing,))
    sheets = read_sheets(path)
    expected_sheets = (pages + per_sheet - 1) // per_sheet
    if len(sheets) != expected_sheets:
        fail('%d sheets rendered, not %d' % (len(sheets), expected_sheets))
    number = re.compile(pattern)
    seen = None
    for index, spans in enumerate(sheets):
        texts = [(int(m.group(1)), s) for s in spans for m in [number.search(s['text'])] if m]
        first = index * per_sheet + 1
        wanted = list(range(first, min(first + per_sheet, pages + 1)))
        if sorted(n for n, _ in texts) != wanted:
            fail('sheet %d shows pages %r, not %r' % (index + 1, sorted(n for n, _ in texts), wanted))
        for page, span in texts:
            way = direction(span['box'])
            name = DIRECTIONS[way]
            if name not in allowed:
                fail('page %d runs %s on its sheet, not %s' % (page, name, standing))
            if seen is not None and name != seen:
                fail('page %d runs %s, the pages before it %s' % (page, name, seen))
            seen = name
            u, v, standing_width, standing_height = standing_position(span['box'], width, height)
            cell_width, cell_height = standing_width / columns, standing_height / rows
            scale = min(cell_width / page_width, cell_height / page_height)
            cell = (page - 1) % per_sheet
            column, row = cell % columns, cell // columns
            expected_u = column * cell_width + (cell_width - page_width * scale) / 2 + tx * scale
            expected_v = row * cell_height + (cell_height - page_height * scale) / 2 + ty * scale
            if abs(u - expected_u) > 2 or abs(v - expected_v) > 2:
                fail('page %d stands at %.0f, %.0f on its sheet, not at %.0f, %.0f (column %d, row %d)' %
                     (page, u, v, expected_u, expected_v, column + 1, row + 1))
            if abs(span['size'] - size * scale) > 0.1:
                fail('page %d is %.2f points high, not %.2f' % (page, span['size'], size * scale))


def read_ppm(path):
    data = open(path, 'rb').read()
    fields = re.match(rb'P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+(\d+)\s', data)
    if fields is None:
        fail(path + ': not a P6 picture')
    return int(fields.group(1)), int(fields.group(2)), data[fields.end():]


def turn_command(args):
    source, target, quarters = args[0], args[1], int(args[2]) % 4
    width, height, pixels = read_ppm(source)
    rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    for _ in range(quarters):
        # A quarter clockwise: the new row y is the old column y, bottom up.
        rows = [b''.join(rows[height - 1 - x][y * 3:y * 3 + 3] for x in range(height)) for y in range(width)]
        width, height = height, width
    with open(target, 'wb') as out:
        out.write(b'P6\n%d %d\n255\n' % (width, height) + b''.join(rows))


def mirror_command(args):
    width, height, pixels = read_ppm(args[0])
    rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    rows = [b''.join(row[x * 3:x * 3 + 3] for x in range(width - 1, -1, -1)) for row in rows]
    with open(args[1], 'wb') as out:
        out.write(b'P6\n%d %d\n255\n' % (width, height) + b''.join(rows))


def mask_command(args):
    width, height, pixels = read_ppm(args[0])
    limit = int(args[2])
    out = bytearray(len(pixels))
    for at in range(0, len(pixels), 3):
        if max(pixels[at:at + 3]) >= limit:
            out[at:at + 3] = b'\xff\xff\xff'
    with open(args[1], 'wb') as target:
        target.write(b'P6\n%d %d\n255\n' % (width, height) + bytes(out))


def ink_command(args):
    width, height, pixels = read_ppm(args[0])
    limit = int(args[1])
    xs, ys = [], []
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        for x in range(width):
            if max(row[x * 3:x * 3 + 3]) < limit:
                xs.append(x)
                ys.append(y)
    print('%d %d %d %d' % (min(xs), min(ys), max(xs), max(ys)) if xs else 'none')


def rules_command(args):
    width, height, pixels = read_ppm(args[0])
    columns, rows = int(args[1]), int(args[2])

    def dark(x, y):
        at = (y * width + x) * 3
        return max(pixels[at:at + 3]) < 128

    def line_at(position, length, along):
        for place in range(max(0, position - 2), min(along, position + 3)):
            if sum(dark(place, i) if along == width else dark(i, place) for i in range(length)) >= 0.9 * length:
                return True
        return False

    found = ['x%d' % k for k in range(1, columns) if line_at(k * width // columns, height, width)]
    found += ['y%d' % k for k in range(1, rows) if line_at(k * height // rows, width, height)]
    print('borders' if len(found) == columns + rows - 2 else ' '.join(found) if found else 'none')


COMMANDS = {'sheets': (sheets_command, 14), 'turn': (turn_command, 3), 'mirror': (mirror_command, 2),
            'mask': (mask_command, 3),
            'ink': (ink_command, 2),
            'rules': (rules_command, 3)}

if __name__ == '__main__':
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS or len(sys.argv) - 2 != COMMANDS[sys.argv[1]][1]:
        sys.exit(__doc__)
    COMMANDS[sys.argv[1]][0](sys.argv[2:])
