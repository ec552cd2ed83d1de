#!/usr/bin/env python3
"""Writes the program's small pictures (resources/img/*.svg) and the blank
score page (resources/img/blank_std.png). Run from the source tree."""

import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), '..', 'resources', 'img')


def page(color, mark='', mark_color='#c00000'):
    body = ('<path d="M3 1.5h7l3 3v10h-10z" fill="white" stroke="%s"/>'
            '<path d="M10 1.5v3h3" fill="none" stroke="%s"/>') % (color, color)
    body += '<path d="M5 7h6M5 9.5h6M5 12h4" stroke="%s" stroke-width="1"/>' % color
    if mark:
        body += mark_svg(mark, mark_color)
    return body


def mark_svg(mark, color):
    if mark == 'star':
        return '<circle cx="12.5" cy="12.5" r="3" fill="%s"/>' % color
    if mark == 'lock':
        return ('<rect x="9.5" y="10.5" width="6" height="5" fill="%s"/>'
                '<path d="M10.8 10.5v-2a1.7 1.7 0 0 1 3.4 0v2" fill="none" stroke="%s"/>') % (color, color)
    if mark == 'x':
        return '<path d="M9.5 9.5l6 6M15.5 9.5l-6 6" stroke="%s" stroke-width="2"/>' % color
    if mark == 'pen':
        return '<path d="M8 15l1-3 6-6 2 2-6 6z" fill="%s"/>' % color
    return ''


def note(color='#1d4f91', extra=''):
    return ('<ellipse cx="6" cy="12" rx="3" ry="2.2" fill="%s"/>'
            '<path d="M8.6 12V2.5l4 2" fill="none" stroke="%s" stroke-width="1.5"/>' % (color, color)) + extra


def letter(text, color, size=9):
    return ('<rect x="1" y="1" width="14" height="14" rx="2.5" fill="%s"/>'
            '<text x="8" y="11.5" font-family="sans-serif" font-size="%d" font-weight="bold" '
            'text-anchor="middle" fill="white">%s</text>') % (color, size, text)


def folder(color, mark=''):
    body = ('<path d="M1.5 4.5h5l1.5 1.5h6.5v8h-13z" fill="%s" stroke="#7a5c00"/>' % color)
    return body + (mark_svg(mark, '#1d4f91') if mark else '')


SMALL = {
    'open': folder('#f2c94c'),
    'grpopen': folder('#9fd39b'),
    'save_1': '<rect x="2" y="2" width="12" height="12" fill="#1d4f91"/><rect x="4.5" y="2" width="7" height="4.5" fill="white"/><rect x="4" y="9" width="8" height="5" fill="#dfe8f5"/>',
    'saveall': '<rect x="1" y="1" width="10" height="10" fill="#5b7fb8"/><rect x="5" y="5" width="10" height="10" fill="#1d4f91"/><rect x="7.5" y="5" width="5" height="3.5" fill="white"/>',
    'fileabc': page('#1d4f91'),
    'fileabcm': page('#1d4f91', 'star'),
    'filero': page('#808080', 'lock', '#808080'),
    'filerom': page('#808080', 'lock', '#c00000'),
    'abcroot': letter('F', '#1d4f91'),
    'poub': '<path d="M3.5 5h9l-1 10h-7z" fill="#96c896" stroke="#3d6b3d"/><rect x="2" y="3" width="12" height="2" fill="#3d6b3d"/><rect x="6" y="1.5" width="4" height="1.5" fill="#3d6b3d"/>',
    'mus': note('#333333'),
    'rem': letter('%', '#808080'),
    'propr': letter('K:', '#2e7d32', 7),
    'tune': note(),
    'tunedel': note('#1d4f91', mark_svg('x', '#c00000')),
    'tunem': note('#1d4f91', mark_svg('star', '#c00000')),
    'hdrfile': letter('H', '#72c6ab'),
    'bdyfile': letter('B', '#72c6ab'),
    'hdrtune': letter('h', '#7a9fd1'),
    'bdytune': letter('b', '#7a9fd1'),
    'include': letter('+', '#8e44ad', 11),
    'chpetend': letter('%%', '#8e44ad', 6),
    'part': letter('P', '#d35400'),
    'abcedit': page('#1d4f91', 'pen', '#d35400'),
    'ok': '<path d="M2 8.5l4 4 8-9" fill="none" stroke="#2e7d32" stroke-width="2.5"/>',
    'cancel': '<path d="M3 3l10 10M13 3l-10 10" stroke="#c00000" stroke-width="2.5"/>',
    'tunecut': '<circle cx="4.5" cy="12" r="2.3" fill="none" stroke="#333"/><circle cx="11.5" cy="12" r="2.3" fill="none" stroke="#333"/><path d="M5.5 10l7-8M10.5 10l-7-8" stroke="#333" stroke-width="1.3"/>',
    'tunecopy': '<rect x="1.5" y="1.5" width="8" height="10" fill="white" stroke="#1d4f91"/><rect x="6.5" y="4.5" width="8" height="10" fill="white" stroke="#1d4f91"/>',
    'tunepast': '<rect x="2.5" y="2.5" width="10" height="12" fill="#d9b36c" stroke="#7a5c00"/><rect x="6.5" y="6.5" width="8" height="8" fill="white" stroke="#1d4f91"/>',
    'tomidi': letter('MIDI', '#5d4037', 5),
    'pdf': letter('PDF', '#c00000', 6),
    'playfile': '<path d="M4 2.5l10 5.5-10 5.5z" fill="#2e7d32"/>',
    'fileabcx': page('#1d4f91', 'x'),
    'filesx': '<path d="M1.5 1.5h7v10h-7z" fill="white" stroke="#1d4f91"/>' + page('#1d4f91', 'x'),
    'grp': folder('#9fd39b', 'star'),
    'filter0': '<path d="M1.5 2h13l-5 6v6l-3-2v-4z" fill="white" stroke="#555"/>',
    'filter': '<path d="M1.5 2h13l-5 6v6l-3-2v-4z" fill="#f2c94c" stroke="#7a5c00"/>',
    'voix': letter('V:', '#0277bd', 7),
    'print': '<rect x="4" y="1.5" width="8" height="5" fill="white" stroke="#333"/><rect x="1.5" y="6.5" width="13" height="6" fill="#888" stroke="#333"/><rect x="4" y="10.5" width="8" height="4" fill="white" stroke="#333"/>',
    'toolsf': '<path d="M3 13l7-7" stroke="#555" stroke-width="2.5"/><circle cx="11" cy="5" r="3" fill="none" stroke="#555" stroke-width="2"/>',
    'extract': page('#1d4f91', 'star', '#2e7d32'),
    'noabc': letter('PS', '#9e9e9e', 7),
    'scanrp': folder('#f2c94c', 'star'),
    'hlpxp': '<circle cx="8" cy="8" r="7" fill="#1d4f91"/><text x="8" y="12" font-family="sans-serif" font-size="11" font-weight="bold" text-anchor="middle" fill="white">?</text>',
    'midirewind': '<path d="M2 2.5h2v11h-2zM14 2.5v11l-9-5.5z" fill="#333"/>',
    'midiplay': '<path d="M4 2.5l10 5.5-10 5.5z" fill="#2e7d32"/>',
    'midistop': '<rect x="3" y="3" width="10" height="10" fill="#c00000"/>',
    'midipause': '<path d="M3.5 2.5h3v11h-3zM9.5 2.5h3v11h-3z" fill="#333"/>',
    'loop': '<path d="M13 8a5 5 0 1 1-1.5-3.6" fill="none" stroke="#1d4f91" stroke-width="2"/><path d="M9.5 1.5l3.5 3-4 1.5z" fill="#1d4f91"/>',
    'fullscr': '<path d="M1.5 5.5v-4h4M10.5 1.5h4v4M14.5 10.5v4h-4M5.5 14.5h-4v-4" fill="none" stroke="#333" stroke-width="1.5"/>',
}

MENU = {
    'open13': 'open', 'grpop13': 'grpopen', 'save13': 'save_1', 'saveal13': 'saveall', 'tune13': 'tune',
    'tunest13': 'tunecopy', 'file13': 'fileabc', 'grp13': 'grp', 'export13': 'pdf', 'import13': 'tunepast',
    'tunexp13': 'tunem', 'scanrp13': 'scanrp', 'tab13': 'noabc',
}
MENU_OWN = {
    'cons13': '<rect x="1" y="2" width="14" height="12" fill="#222"/><path d="M3.5 6l3 2-3 2M8 11h4" fill="none" stroke="#7f7" stroke-width="1.3"/>',
    'chm13': SMALL['hlpxp'],
    'contact13': '<rect x="1.5" y="3.5" width="13" height="9" fill="white" stroke="#1d4f91"/><path d="M1.5 3.5l6.5 5 6.5-5" fill="none" stroke="#1d4f91"/>',
}


def svg(body, size):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 16 16">%s</svg>\n'
            % (size, size, body))


def write(name, text):
    with open(os.path.join(OUT, name), 'w') as f:
        f.write(text)


def blank_page(width=595, height=842):
    row = b'\x00' + b'\xff' * (width * 3)
    raw = row * height
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, body in SMALL.items():
        write(name + '.svg', svg(body, 16))
    for name, source in MENU.items():
        write(name + '.svg', svg(SMALL[source], 13))
    for name, body in MENU_OWN.items():
        write(name + '.svg', svg(body, 13))
    with open(os.path.join(OUT, 'blank_std.png'), 'wb') as f:
        f.write(blank_page())


if __name__ == '__main__':
    main()
