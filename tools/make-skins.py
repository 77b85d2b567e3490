#!/usr/bin/env python3
"""Draws the skins that ship with the program: for each skin its skin.ini, the two tab pictures
and the 32 icons, into resources/skins/NAME/. Needs ImageMagick's convert.

    tools/make-skins.py [OUTPUT-FOLDER]

The drawings are simple figures (crystals, magnifier, map pin, ...) in each skin's own colours, so
that every skin is recognisable at a glance and its icons stay legible at 16 pixels."""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'resources', 'skins')


def rgb(r, g, b):
    """A skin colour as skin.ini stores it: 0x00BBGGRR as a signed decimal."""
    return (b << 16) | (g << 8) | r


def hexcolor(c):
    return '#%02x%02x%02x' % c


SKINS = {
    'default': {
        'border': (176, 196, 222), 'background': (238, 242, 248), 'title': (20, 40, 100),
        'enabled': (217, 255, 179), 'disabled': (128, 150, 200),
        'button': [(228, 236, 248), (228, 236, 248), (204, 220, 246), (168, 192, 232), (214, 214, 214)],
        'close': [(244, 220, 212), (244, 220, 212), (240, 190, 176), (224, 150, 130), (214, 214, 214)],
        'hint': [(0, 0, 0), (20, 40, 100), (255, 255, 225)],
        'tab': ((214, 226, 242), (250, 252, 255)), 'tab_edge': (120, 144, 190),
        'ink': (40, 70, 140), 'fill': (120, 170, 230), 'accent': (240, 180, 60),
        'tabheight': 24, 'overlap': 8, 'margin': (4, 4, 2),
    },
    'Granit': {
        'border': (92, 96, 102), 'background': (222, 220, 214), 'title': (250, 248, 240),
        'enabled': (255, 236, 180), 'disabled': (150, 150, 150),
        'button': [(206, 202, 194), (206, 202, 194), (226, 214, 190), (176, 168, 154), (200, 200, 200)],
        'close': [(196, 120, 100), (196, 120, 100), (214, 140, 116), (160, 92, 76), (200, 200, 200)],
        'hint': [(250, 248, 240), (60, 60, 60), (120, 120, 120)],
        'tab': ((150, 150, 146), (232, 228, 220)), 'tab_edge': (60, 62, 66),
        'ink': (50, 50, 54), 'fill': (170, 166, 160), 'accent': (200, 100, 70),
        'tabheight': 26, 'overlap': 4, 'margin': (6, 6, 4),
    },
    'Amethyst': {
        'border': (112, 82, 152), 'background': (244, 238, 250), 'title': (255, 255, 255),
        'enabled': (255, 240, 200), 'disabled': (186, 160, 214),
        'button': [(232, 220, 246), (232, 220, 246), (216, 196, 240), (186, 156, 224), (214, 214, 214)],
        'close': [(248, 214, 230), (248, 214, 230), (240, 184, 212), (220, 140, 180), (214, 214, 214)],
        'hint': [(60, 20, 90), (112, 82, 152), (250, 244, 255)],
        'tab': ((168, 140, 206), (250, 246, 255)), 'tab_edge': (80, 50, 120),
        'ink': (80, 40, 120), 'fill': (170, 120, 220), 'accent': (250, 210, 90),
        'tabheight': 22, 'overlap': 12, 'margin': (2, 2, 0),
    },
}


# The figures, on a 32 x 32 canvas. Each returns ImageMagick draw arguments.
def crystal(ink, fill, accent, n=0):
    shift = [0, -3, 3, 0, 0][n % 5]
    return ['-fill', fill, '-stroke', ink, '-strokewidth', '1.5',
            '-draw', f'polygon {16+shift},2 26,10 22,29 10,29 6,10',
            '-draw', f'line {16+shift},2 16,29', '-draw', 'line 6,10 26,10',
            '-fill', accent, '-stroke', 'none', '-draw', f'polygon {16+shift},4 20,9 16,12']


def cluster(ink, fill, accent, n=0):
    return ['-fill', fill, '-stroke', ink, '-strokewidth', '1.2',
            '-draw', 'polygon 6,29 8,12 12,8 14,29', '-draw', 'polygon 13,29 16,4 20,2 22,29',
            '-draw', 'polygon 21,29 23,14 27,12 28,29', '-fill', accent, '-draw', 'rectangle 3,28 29,30']


def magnifier(ink, fill, accent, n=0):
    return ['-fill', fill, '-stroke', ink, '-strokewidth', '3', '-draw', 'circle 13,13 13,4',
            '-strokewidth', '5', '-draw', 'line 19,19 28,28',
            '-fill', accent, '-stroke', 'none', '-draw', 'circle 10,10 10,8']


def document(ink, fill, accent, n=0):
    args = ['-fill', 'white', '-stroke', ink, '-strokewidth', '1.5', '-draw', 'polygon 7,3 20,3 25,8 25,29 7,29',
            '-draw', 'line 20,3 20,8', '-draw', 'line 20,8 25,8', '-strokewidth', '1.5']
    for i, y in enumerate((12, 16, 20, 24)):
        args += ['-stroke', fill if i != n % 4 else accent, '-draw', f'line 10,{y} 22,{y}']
    # a small mark per variant, so that the seven report icons differ
    args += ['-fill', accent, '-stroke', ink, '-strokewidth', '1', '-draw', f'circle 24,{24 - 2 * (n % 3)} 24,{28 - 2 * (n % 3)}'] if n else []
    return args


def picture(ink, fill, accent, n=0):
    return ['-fill', 'white', '-stroke', ink, '-strokewidth', '2', '-draw', 'rectangle 3,6 29,26',
            '-fill', fill, '-stroke', 'none', '-draw', 'polygon 5,25 13,13 19,20 22,16 28,25',
            '-fill', accent, '-draw', 'circle 23,11 23,8']


def palette(ink, fill, accent, n=0):
    return ['-fill', fill, '-stroke', ink, '-strokewidth', '1.5', '-draw', 'ellipse 16,16 13,11 0,360',
            '-fill', 'white', '-draw', 'circle 20,21 20,18', '-fill', accent, '-stroke', 'none',
            '-draw', 'circle 9,13 9,11', '-fill', ink, '-draw', 'circle 15,9 15,7', '-fill', 'white', '-draw', 'circle 22,11 22,9']


def pin(ink, fill, accent, n=0):
    return ['-fill', accent, '-stroke', ink, '-strokewidth', '1.5', '-draw', 'polygon 9,14 16,30 23,14',
            '-draw', 'circle 16,12 16,3', '-fill', 'white', '-draw', 'circle 16,12 16,8']


def mountain(ink, fill, accent, n=0):
    return ['-fill', fill, '-stroke', ink, '-strokewidth', '1.5', '-draw', 'polygon 2,28 12,8 18,18 22,12 30,28',
            '-fill', 'white', '-stroke', 'none', '-draw', 'polygon 10,12 12,8 14,12', '-fill', accent,
            '-draw', 'circle 25,7 25,4']


def listing(ink, fill, accent, n=0):
    args = ['-stroke', ink, '-strokewidth', '2']
    for y in (8, 16, 24):
        args += ['-fill', accent, '-draw', f'circle 6,{y} 6,{y-2}', '-draw', f'line 11,{y} 28,{y}']
    return args


def chain(ink, fill, accent, n=0):
    return ['-fill', 'none', '-stroke', ink, '-strokewidth', '3', '-draw', 'roundrectangle 3,11 19,21 5,5',
            '-stroke', accent, '-draw', 'roundrectangle 13,11 29,21 5,5']


def person(ink, fill, accent, n=0):
    body = [fill, accent, ink, 'white'][n % 4]
    return ['-fill', body, '-stroke', ink, '-strokewidth', '1.5', '-draw', 'ellipse 16,30 11,10 180,360',
            '-fill', accent if n % 2 == 0 else fill, '-draw', 'circle 16,11 16,4']


def drawer(ink, fill, accent, n=0):
    args = ['-fill', fill, '-stroke', ink, '-strokewidth', '1.5', '-draw', 'rectangle 4,6 28,28',
            '-draw', 'line 4,17 28,17', '-fill', accent]
    args += ['-draw', 'rectangle 13,10 19,12', '-draw', 'rectangle 13,21 19,23']
    if n:
        args += ['-fill', 'white', '-stroke', ink, '-draw', f'polygon 22,{2 + n} 26,{6 + n} 22,{10 + n} 18,{6 + n}']
    return args


def info(ink, fill, accent, n=0):
    return ['-fill', fill, '-stroke', ink, '-strokewidth', '1.5', '-draw', 'circle 16,16 16,3',
            '-fill', 'white', '-stroke', 'none', '-draw', 'rectangle 14,13 18,25', '-draw', 'circle 16,9 16,7']


GROUPS = {
    'icon_main': [magnifier, crystal, document, info, picture, palette],
    'icon_fundorte': [pin, mountain, picture, chain],
    'icon_stufarium': [crystal, cluster, picture, listing, crystal],
    'icon_bericht': [document] * 7,
    'icon_adressen': [person, person, listing, person],
    'icon_sammlung': [drawer, drawer, crystal, picture, listing, drawer],
}


def run(*args):
    subprocess.run(['convert', *args], check=True)


def draw_icon(path, figure, n, skin, work):
    ink, fill, accent = (hexcolor(skin[k]) for k in ('ink', 'fill', 'accent'))
    big = os.path.join(work, 'icon.png')
    run('-size', '32x32', 'xc:none', *figure(ink, fill, accent, n), big)
    run(big, '-define', 'icon:auto-resize=32,16', path)


def draw_tab(path, top, bottom, edge, border, height):
    run('-size', f'96x{height}', f'xc:{hexcolor(border)}',
        '(', '-size', f'96x{height + 6}', f'gradient:{hexcolor(bottom)}-{hexcolor(top)}', ')',
        '-geometry', '+0+0', '(', '-size', f'96x{height + 6}', 'xc:black', '-fill', 'white',
        '-draw', f'roundrectangle 0,0 95,{height + 5} 7,7', ')',
        '-composite', '-fill', 'none', '-stroke', hexcolor(edge), '-strokewidth', '1',
        '-draw', f'roundrectangle 0,0 95,{height + 5} 7,7', '-type', 'TrueColor', f'BMP3:{path}')


def write_ini(path, s):
    b = s['button']
    c = s['close']
    lines = ['[Settings]',
             f'BackgroundColor={rgb(*s["background"])}', f'BorderColor={rgb(*s["border"])}',
             f'EnabledColor={rgb(*s["enabled"])}', f'DisabledColor={rgb(*s["disabled"])}',
             f'TitleColor={rgb(*s["title"])}',
             f'HintFontColor={rgb(*s["hint"][0])}', f'HintBorderColor={rgb(*s["hint"][1])}',
             f'HintBGColor={rgb(*s["hint"][2])}',
             f'TabHeight={s["tabheight"]}', f'TabOverlap={s["overlap"]}']
    # states in the order default, normal, hot, pressed, disabled
    for section, colors in (('NormalButton', b), ('CloseButton', c)):
        lines.append(f'[{section}]')
        for key, color in zip(('defaultColor', 'normalcolor', 'hotcolor', 'pressedColor', 'disabledcolor'), colors):
            lines.append(f'{key}={rgb(*color)}')
    left, right, top = s['margin']
    lines += ['[TabMargin]', f'left={left}', f'right={right}', f'top={top}']
    with open(path, 'w', newline='\r\n') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    with tempfile.TemporaryDirectory() as work:
        for name, skin in SKINS.items():
            folder = os.path.join(OUT, name)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            write_ini(os.path.join(folder, 'skin.ini'), skin)
            # the unselected tab a little darker than the selected one, which joins the page
            draw_tab(os.path.join(folder, 'tabbackground.bmp'), skin['tab'][0], skin['tab'][0], skin['tab_edge'],
                     skin['border'], skin['tabheight'])
            draw_tab(os.path.join(folder, 'tabbackgroundselected.bmp'), skin['tab'][1], skin['background'],
                     skin['tab_edge'], skin['border'], skin['tabheight'])
            for prefix, figures in GROUPS.items():
                for n, figure in enumerate(figures):
                    draw_icon(os.path.join(folder, f'{prefix}{n}.ico'), figure, n, skin, work)
            print(folder)


if __name__ == '__main__':
    main()
