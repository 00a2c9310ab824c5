#!/usr/bin/env python3
"""Writes golden_model.qndl, a small model file made field by field from the
format's table, independently of the program's writer. The tests read it and
write it again, byte for byte.

The model: 2 lines, 2 steps, 2 fossil outlines of 3 and 5 vertices stored with
the larger bounds (3, 7), line records with bounds (5, 2), a plot canvas of
1000 x 600 and a log whose "°λγ" straddles byte 255 of the log.

Run from anywhere: python3 tests/data/make_golden_model.py
"""

import os
import struct

N, S = 2, 2
VERTS = [3, 5]
U1, U2 = 3, 7
A1, A2 = N + 3, S

out = bytearray()
counter = [0]


def num():
    """A fresh, exactly representable double for every stored float, so that
    a field read into the wrong member shows."""
    counter[0] += 1
    return counter[0] + 0.25


opacity_counter = [85]


def opacity():
    """A fresh opacity for every stored one, unlike every other stored
    number as num() is, but within 0..100 percent: opening holds an opacity
    to that range, and keeps one within it as it is."""
    opacity_counter[0] += 1
    return opacity_counter[0] + 0.75


def boolean(v):
    out.extend(struct.pack('<B', 1 if v else 0))


def int32(v):
    out.extend(struct.pack('<i', v))


def double(v):
    out.extend(struct.pack('<d', v))


def vertex():
    double(num())
    double(num())


def rgb(r, g, b):
    int32(r)
    int32(g)
    int32(b)


def full_style(weight, border, fill):
    double(opacity())      # borderOpacity
    double(opacity())      # fillOpacity
    double(weight)         # weight, a value a 32-bit float holds exactly
    rgb(*border)
    rgb(*fill)


def line_style(weight, border):
    double(opacity())      # borderOpacity
    double(weight)
    rgb(*border)


def axis_style(weight, border):
    double(weight)
    double(opacity())      # borderOpacity
    rgb(*border)


magic = b'Quendalor3binaryfile'
out.extend(struct.pack('<B', len(magic)) + magic)   # 1
boolean(True)                                        # 2 box
for _ in range(5):                                   # 3 BoxCoords 0..4
    vertex()
boolean(True)                                        # 4 circle
double(num())                                        # 5 circRad
vertex()                                             # 6 CircCenter
for _ in range(72):                                  # 7 circCoords 1..72
    vertex()
boolean(False)                                       # 8 triangle
for _ in range(9):                                   # 9 TriCoords 1..9
    vertex()
boolean(True)                                        # 10 lines
int32(N)                                             # 11 nlines
for _ in range(N * 2):                               # 12 LnCoords
    vertex()
int32(S)                                             # 13 nstep
for _ in range(2 * N * (S + 1)):                     # 14 ParticlePaths
    vertex()
boolean(True)                                        # 15 FossilEntered
int32(len(VERTS))                                    # 16 nFossil
int32(U1)                                            # 17
int32(U2)                                            # 18
for v in VERTS:                                      # 19
    int32(v)
    for _ in range(v):
        vertex()
for _ in range(5):                                   # 20 InitBoxCoords
    vertex()
for _ in range(9):                                   # 21 InitTriCoords
    vertex()
for _ in range(3):                                   # 22 firstTriLength, prevTriLength
    double(num())
    double(num())
for _ in range(N * 2):                               # 23 InitLnCoords
    vertex()
for _ in range(N):                                   # 24 firstLength, prevLength
    double(num())
    double(num())
for v in VERTS:                                      # 25
    int32(v)
    for _ in range(v):
        vertex()
int32(A1)                                            # 26
int32(A2)                                            # 27
for _ in range(A1 * (A2 + 1) * 4):                   # 28 allLines
    double(num())
int32(1000)                                          # 29 canvas width
int32(600)                                           # 30 canvas height
double(0.25)                                         # 31 ex
double(-0.2)                                         # 32 ey
double(0.5)                                          # 33 gam
double(20.0)                                         # 34 UnDeformedOpacity
int32(100)                                           # 35 nFrames
boolean(True)                                        # 36 pureShear
boolean(True)                                        # 37 TriBisectors
boolean(False)                                       # 38 ShowUndeformed
boolean(True)                                        # 39 noColorByStrain
boolean(False)                                       # 40 undeformedGray
for mark in [1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0]:     # 41 check marks
    boolean(mark)
full_style(2.5, (1, 2, 3), (4, 5, 6))                # 42 box
full_style(1.0, (7, 8, 9), (128, 0, 0))              # 43 fossil
full_style(0.5, (10, 11, 12), (13, 14, 15))          # 44 circle
full_style(4.0, (16, 17, 18), (19, 20, 21))          # 45 triangle
for i in range(N + 1):                               # 46 lineStyle 0..N
    line_style(1.0 + i, (30 + i, 40 + i, 50 + i))
axis_style(3.0, (128, 0, 255))                       # 47 PaxesStyle
axis_style(3.0, (76, 76, 76))                        # 48 LNFEstyle
int32(0)                                             # 49 shortStyle linePattern
int32(1)                                             # 50 lengStyle linePattern
int32(0)                                             # 51 longStyle linePattern
rgb(0, 0, 255)                                       # 52 shortStyle borderColor
rgb(0, 255, 0)                                       # 53 lengStyle borderColor
rgb(255, 0, 0)                                       # 54 longStyle borderColor

before_log = len(out)
expected = (2111 + 108 * N + 32 * N * (S + 1) + sum(8 + 32 * v for v in VERTS)
            + 32 * A1 * (A2 + 1))
assert before_log == expected, (before_log, expected)

# 55: the log. The two bytes of "°" are bytes 254 and 255 of the log, so a
# reader that decoded 255-byte pieces one at a time would split it.
head = 'Start of Run\n' + 'x' * (254 - len('Start of Run\n'))
log = (head + '°λγ\nStep 1: ex = 0.25\n').encode('utf-8')
assert log[254:256] == '°'.encode('utf-8') and log[256:258] == 'λ'.encode('utf-8')
out.extend(log)

path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'golden_model.qndl')
with open(path, 'wb') as f:
    f.write(out)
print(path, len(out), 'bytes,', before_log, 'before the log')
