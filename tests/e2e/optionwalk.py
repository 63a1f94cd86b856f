#!/usr/bin/env python3
"""End-to-end: the option walk. Every value tavik-host options lists, on
every fixture product, either reaches the job or is marked on its line as
kept in the settings only; and the carriers table
(tools/tavik-host/optioncarriers.txt) that options marks by says where each
carried value goes.

    optionwalk.py HOST TABLE [--products NAME,...] [--all-values]

HOST is tavik-host, TABLE the carriers table. For each product the test
installs the product's printer once (a first job), then prints 2-page jobs
on copies of that state folder, each with settings of its own, and compares
each job's stream with the product's default job (its creation date left
out):
- a value options marks as not carried, with every other marked value
  sampled alongside (two values of each keyword, each in one of two
  group jobs): the job must be the default job; a group job that is not is
  cut in halves until the values that change it are found, and each is
  named. A marked value print refuses with its reason counts as not
  carried.
- a value the table carries: the job must differ where the row's carrier
  says (devmode and layout: the PostScript of the job's body; snippet: a
  feature of the job's setup or pages, "%%BeginFeature" or a setpagedevice
  request; pjl: a PJL line; oid: an attribute comment; ticket: an
  "@PJL TKPT" line), with the row's other settings in both jobs; a row's
  "default" value: the job must be the default job.
Values are sampled, to keep the test's time within the suite's: a row is
tried once, on the first product it covers, with the last of its values
options lists there (a row's values share its carrier), and the marked
values of a keyword go into two group jobs, the first and the last of them;
a carried value that leaves the job as it was has every other value of its
line tried. --all-values tries each value on each product. A value options lists
that the table carries but the printer's print-time model drops would be
marked by options, so a carried value that leaves the job as it was is a
fault of the table or of the driver: the test fails naming it, with the
table's line.
"""
import argparse
import concurrent.futures
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The fixture products (docs/settings.md) and what the table's rows name
# them by: the controller family, whether the product takes the job ticket
# as "@PJL TKPT" lines, whether it is a colour device.
PRODUCTS = [
    ('halcyon', 'halcyon', False, False),
    ('tamarack', 'tamarack', False, False),
    ('quilln', 'quilln', False, False),
    ('basalt', 'basalt', False, False),
    ('basalt-cbr', 'basalt', False, False),
    ('obelisk', 'obelisk', False, True),
    ('ludgate', 'ludgate', False, True),
    ('tamarack-secure', 'tamarack', False, False),
    ('universal', 'tamarack', False, False),
    ('halcyon-jobattr', 'halcyon', False, False),
    ('tkpt', 'halcyon', True, False),
    ('halcyon-secure', 'halcyon', False, False),
    ('halcyon-secure-letters', 'halcyon', False, False),
    ('halcyon-fax', 'halcyon', False, False),
    ('quilln-finisher', 'quilln', False, False),
    ('tamarack-finisher', 'tamarack', False, False),
    ('halcyon-encrypted', 'halcyon', True, False),
    ('obelisk-options', 'obelisk', True, True),
]

# How many marked values of a keyword the group jobs take, and in how many
# group jobs they are spread.
MARKED_SAMPLE = 2
# A text setting's value: one beyond ASCII.
TEXT_VALUE = 'Walk-Ünïcode'
# The marks options writes at the end of a line.
NOT_CARRIED = '(kept in the settings; no job of this printer carries it)'
CARRIED_ONLY = re.compile(r" \(kept in the settings; jobs of this printer carry only: (.*)\)$")
NOT_CARRIED_SOME = re.compile(r" \(kept in the settings; jobs of this printer do not carry: (.*)\)$")
MONITOR = '(kept in the settings; it changes the job monitor, not the job)'
# print's refusal of two settings of one choice given two values.
ONE_SETTING = re.compile(r'^tavik-host print: (.+) and (.+) are one setting: give one value$', re.M)


class Row:
    def __init__(self, line, keyword, values, products, kind, when):
        self.line, self.keyword, self.values, self.products, self.kind, self.when = \
            line, keyword, values, products, kind, when

    def matches(self, product, keyword, value):
        if keyword != self.keyword:
            return False
        name, family, ticket, colour = product
        if self.products and not any(p == name or (p == '@' + family and not ticket) or (p == '@ticket' and ticket) or
                                     (p == '@colour' and colour) or (p == '@mono' and not colour)
                                     for p in self.products):
            return False
        return not self.values or value in self.values


def read_table(path):
    rows = []
    with open(path, encoding='utf-8') as table:
        for number, line in enumerate(table, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            columns = [c.strip() for c in line.split('|')]
            def listed(column):
                return [] if column == '*' else [v.strip() for v in column.split(',') if v.strip()]
            kind = columns[3].split(' via ')[0].strip()
            rows.append(Row(number, columns[0], listed(columns[1]), listed(columns[2]), kind,
                            listed(columns[4]) if len(columns) > 4 else []))
    return rows


def find_row(rows, product, keyword, value):
    for row in rows:
        if row.matches(product, keyword, value):
            return row
    return None


class Option:
    """A line of tavik-host options."""
    def __init__(self, line):
        self.line = line
        keyword, _, rest = line.partition(':')
        self.keyword = keyword
        self.mark = None
        self.carried_only = None
        for mark in (NOT_CARRIED, MONITOR):
            if rest.endswith(' ' + mark):
                self.mark = mark
                rest = rest[:-len(mark) - 1]
        self.not_carried = None
        only = CARRIED_ONLY.search(rest)
        if only:
            self.carried_only = [w.strip('"') for w in re.findall(r'"[^"]*"|\S+', only.group(1))]
            rest = rest[:only.start()]
        some = NOT_CARRIED_SOME.search(rest)
        if some:
            self.not_carried = [w.strip('"') for w in re.findall(r'"[^"]*"|\S+', some.group(1))]
            rest = rest[:some.start()]
        self.current = None
        words = re.findall(r'\*?"[^"]*"|\S+', rest)
        self.values = []
        self.kind = 'option'
        ranged = re.search(r'\((-?\d+) to (-?\d+)\)$', rest)
        if ranged:
            self.kind = 'integer'
            self.values = [ranged.group(2), ranged.group(1)]
        elif rest.endswith('(a whole number)'):
            self.kind = 'integer'
            self.values = ['7']
        elif rest.endswith('(text)'):
            self.kind = 'text'
            self.values = [TEXT_VALUE]
        elif rest.endswith('(a length in hundredths of a millimetre)'):
            self.kind = 'length'
            self.values = ['15000']
        for word in words:
            if word.startswith('*'):
                self.current = word[1:].strip('"')
                word = word[1:]
            if self.kind == 'option' and not word.startswith('('):
                self.values.append(word.strip('"'))
        if self.kind != 'option':
            self.values = [v for v in self.values if v != self.current]
        else:
            self.values = [v for v in self.values if v != self.current]

    def carried(self, value):
        """False for a value options marks as not carried."""
        if self.mark:
            return False
        if self.not_carried is not None:
            return value not in self.not_carried
        return self.carried_only is None or value in self.carried_only


class WalkFailure(Exception):
    pass


class Walk:
    def __init__(self, host, rows, work, all_values):
        self.host, self.rows, self.work, self.all_values = host, rows, work, all_values
        self.failures = []
        self.counter = 0
        self.tried_rows = set()

    def environment(self, state, product):
        env = dict(os.environ)
        env.update(TAVIK_ROOT=state, TAVIK_PRODUCT=product, TAVIK_PAPER_SIZES='metric')
        for name in ('TAVIK_PROMPT_ANSWERS', 'TAVIK_TIME_SHIFT', 'TAVIK_TRACE'):
            env.pop(name, None)
        return env

    def run(self, state, product, arguments):
        return subprocess.run([self.host] + arguments, env=self.environment(state, product), stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)

    def job(self, template, product, settings):
        """The job's normalised lines, or (None, the command's refusal)."""
        self.counter += 1
        state = os.path.join(self.work, 'job-%d' % self.counter)
        shutil.copytree(template, state, symlinks=True)
        try:
            out = os.path.join(state, 'job.prn')
            done = self.run(state, product, ['print', '--pages', '2'] + settings + ['-o', out])
            if done.returncode != 0:
                return None, done.stderr.decode('utf-8', 'replace').strip()
            with open(out, 'rb') as job:
                data = job.read()
            data = re.sub(rb'%%CreationDate: [^\r\n]*', b'%%CreationDate:', data)
            return data.splitlines(), done.stderr.decode('utf-8', 'replace').strip()
        finally:
            shutil.rmtree(state, ignore_errors=True)

    @staticmethod
    def regions(default, job):
        """Where two jobs differ: a set of carrier names."""
        found = set()
        changed = []
        for tag, i1, i2, j1, j2 in difflib.SequenceMatcher(None, default, job, autojunk=False).get_opcodes():
            if tag != 'equal':
                changed += [(i, default) for i in range(i1, i2)] + [(j, job) for j in range(j1, j2)]
        for index, lines in changed:
            line = lines[index]
            if b'@PJL TKPT' in line:
                found.add('ticket')
            elif b'OID_ATT_' in line:
                found.add('oid')
            elif b'@PJL' in line:
                found.add('pjl')
            elif Walk.in_feature(lines, index):
                found.add('snippet')
            else:
                found.update(('devmode', 'layout'))
        return found

    @staticmethod
    def in_feature(lines, index):
        """Whether a line stands in a feature of the generators: between a
        "%%BeginFeature:" (or a featurebegin) and its end."""
        for back in range(index, max(-1, index - 40), -1):
            line = lines[back]
            if back != index and (b'EndFeature' in line or b'featurecleanup' in line):
                return False
            if b'BeginFeature' in line or b'BeginNonPPDFeature' in line or b'featurebegin' in line:
                return True
        return b'setpagedevice' in lines[index]

    def fail(self, product, message):
        self.failures.append('%s: %s' % (product, message))

    def product(self, product):
        name = product[0]
        template = os.path.join(self.work, 'template-' + name)
        os.mkdir(template, 0o700)
        done = self.run(template, name, ['options'])
        if done.returncode != 0:
            self.fail(name, 'options failed: ' + done.stderr.decode('utf-8', 'replace').strip())
            return
        options = [Option(line) for line in done.stdout.decode('utf-8').splitlines()]
        default, said = self.job(template, name, [])
        if default is None:
            self.fail(name, 'the default job failed: ' + said)
            return
        marked = {}
        carried = []
        for option in options:
            for value in option.values:
                setting = '%s=%s' % (option.keyword, value)
                if not option.carried(value):
                    marked.setdefault(option.keyword, []).append(setting)
                    continue
                row = find_row(self.rows, product, option.keyword, value)
                if row is None:
                    self.fail(name, '%s: options marks it carried, and the table names no carrier' % setting)
                    continue
                carried.append((row, option, value, setting))
        self.check_marked(product, template, default, marked)
        self.check_carried(product, template, default, carried)

    def sample(self, settings):
        if self.all_values or len(settings) <= MARKED_SAMPLE:
            return settings
        return [settings[0], settings[-1]]

    def check_marked(self, product, template, default, marked):
        name = product[0]
        groups = [[] for _ in range(MARKED_SAMPLE if not self.all_values else
                                    max([len(v) for v in marked.values()] + [1]))]
        for settings in marked.values():
            for i, setting in enumerate(self.sample(settings)):
                groups[i].append(setting)

        def culprits(settings):
            # A group print refuses says nothing of its members: a refusal
            # of one of them refuses the whole job. A value refused alone
            # reaches no job, as options says. Two settings of one choice
            # (copies and tkdv-ms-copies) are refused together: the second
            # goes into a group of its own.
            job, said = self.job(template, name, settings)
            if job == default or (job is None and len(settings) == 1):
                return []
            one = ONE_SETTING.search(said) if job is None else None
            if one and one.group(2) in settings:
                rest = [s for s in settings if s != one.group(2)]
                return culprits(rest) + culprits([one.group(2)])
            if len(settings) == 1:
                return settings
            half = len(settings) // 2
            return culprits(settings[:half]) + culprits(settings[half:])

        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            for found in pool.map(culprits, [g for g in groups if g]):
                for setting in found:
                    job, said = self.job(template, name, [setting])
                    where = ', '.join(sorted(self.regions(default, job))) if job else said
                    self.fail(name, '%s: options marks it not carried, and the job changes (%s)' % (setting, where))

    # The regions of a job a carrier may change: the DEVMODE's fields and
    # the plug-in's page work reach the PostScript wherever the core or the
    # family's generator writes them.
    ACCEPTS = {'devmode': {'devmode', 'snippet'}, 'layout': {'layout', 'snippet'}, 'snippet': {'snippet'},
               'pjl': {'pjl'}, 'oid': {'oid'}, 'ticket': {'ticket'}}

    def check_carried(self, product, template, default, carried):
        name, family = product[0], product[1]
        by_keyword = {}
        for row, option, value, setting in carried:
            by_keyword.setdefault(option.keyword, []).append((row, option, value, setting))
        chosen = []
        for keyword, entries in by_keyword.items():
            rows = {}
            for entry in entries:
                rows.setdefault(entry[0].line, []).append(entry)
            for line, row_entries in rows.items():
                row = row_entries[0][0]
                scope = (line,)
                if not self.all_values and scope in self.tried_rows:
                    continue
                self.tried_rows.add(scope)
                picks = row_entries if self.all_values or row.kind == 'default' else [row_entries[-1]]
                for pick in {p[3]: p for p in picks}.values():
                    chosen.append(pick)

        def check(entry):
            row, option, value, setting = entry
            base = default
            if row.when:
                base, said = self.job(template, name, row.when)
                if base is None:
                    return ('fail', '%s: the job of the row\'s settings %s fails: %s (table line %d)' % (
                        setting, ' '.join(row.when), said, row.line))
            job, said = self.job(template, name, row.when + [setting])
            if job is None:
                return ('fail', '%s: print refuses it: %s (table line %d)' % (setting, said, row.line))
            found = self.regions(base, job)
            if row.kind == 'default':
                return (None, None) if not found else ('fail', '%s: the table says the job is the default one, and '
                                                       'it changes (%s) (table line %d)' % (
                                                           setting, ', '.join(sorted(found)), row.line))
            if row.kind == 'monitor':
                return (None, None)
            if not found:
                return ('same', '%s: the job is the default job, and the table says it goes in the job as %s '
                        '(table line %d)' % (setting, row.kind, row.line))
            if not found & self.ACCEPTS[row.kind]:
                return ('fail', '%s: the job changes in %s, not as %s the table says (table line %d)' % (
                    setting, ', '.join(sorted(found)), row.kind, row.line))
            return (None, None)

        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            results = list(pool.map(check, chosen))
        same = {}
        for entry, (verdict, message) in zip(chosen, results):
            if verdict == 'fail':
                self.fail(name, message)
            elif verdict == 'same':
                same.setdefault(entry[1].keyword, []).append((entry, message))
        # A value that leaves the job as it was is the job's own value when
        # options names no current one: one value of the line may be it, no
        # more. Every value of such a line is tried then.
        for keyword, found in same.items():
            option = found[0][0][1]
            if option.current is not None:
                for entry, message in found:
                    self.fail(name, message)
                continue
            others = [e for e in by_keyword[keyword] if e not in [f[0] for f in found] and e not in chosen]
            with concurrent.futures.ThreadPoolExecutor(2) as pool:
                more = list(pool.map(check, others))
            found += [(entry, message) for entry, (verdict, message) in zip(others, more) if verdict == 'same']
            for entry, (verdict, message) in zip(others, more):
                if verdict == 'fail':
                    self.fail(name, message)
            for entry, message in found[1:]:
                self.fail(name, message + '; %s leaves it as it was too' % found[0][0][3])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('host')
    parser.add_argument('table')
    parser.add_argument('--products', help='comma-separated fixture products (default: every one)')
    parser.add_argument('--all-values', action='store_true', help='every value on every product, no sampling')
    arguments = parser.parse_args()
    rows = read_table(arguments.table)
    products = PRODUCTS
    if arguments.products:
        wanted = arguments.products.split(',')
        products = [p for p in PRODUCTS if p[0] in wanted]
    work = tempfile.mkdtemp(prefix='optionwalk-')
    try:
        walk = Walk(os.path.abspath(arguments.host), rows, work, arguments.all_values)
        for product in products:
            walk.product(product)
        for failure in walk.failures:
            print('FAIL ' + failure)
        print('%d jobs, %d failures' % (walk.counter, len(walk.failures)))
        return 1 if walk.failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
