10 ' DEMO.BAS: three fill patterns made with TILE16 for SCREEN 9 (tile16 9) and
20 ' used by PAINT. Each pattern's lines stand here as TILE16 saved them, with a
30 ' line number in front so that PC-BASIC runs the program too; in QBasic,
40 ' QuickBASIC or QB64 the saved lines can be pasted without numbers.
50 KEY OFF: SCREEN 9: CLS
60 ' The outlines, all in colour 15, the border of every PAINT below: a frame,
70 ' a wall and a ball. PAINT fills from its point up to the border colour.
80 LINE (0, 0)-(639, 333), 15, B
90 LINE (40, 40)-(280, 290), 15, B
100 CIRCLE (460, 165), 130, 15
110 ' The wall: bricks (bricks.bas).
120 PATTERN$ = CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)
130 PATTERN$ = PATTERN$ + CHR$(16) + CHR$(16) + CHR$(255) + CHR$(0)
140 PATTERN$ = PATTERN$ + CHR$(16) + CHR$(16) + CHR$(255) + CHR$(0)
150 PATTERN$ = PATTERN$ + CHR$(16) + CHR$(16) + CHR$(255) + CHR$(0)
160 PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)
170 PATTERN$ = PATTERN$ + CHR$(1) + CHR$(1) + CHR$(255) + CHR$(0)
180 PATTERN$ = PATTERN$ + CHR$(1) + CHR$(1) + CHR$(255) + CHR$(0)
190 PATTERN$ = PATTERN$ + CHR$(1) + CHR$(1) + CHR$(255) + CHR$(0)
200 PAINT (160, 165), PATTERN$, 15
210 ' The ball: a checker (checker.bas).
220 PATTERN$ = CHR$(255) + CHR$(204) + CHR$(51) + CHR$(0)
230 PATTERN$ = PATTERN$ + CHR$(255) + CHR$(204) + CHR$(51) + CHR$(0)
240 PATTERN$ = PATTERN$ + CHR$(255) + CHR$(51) + CHR$(204) + CHR$(0)
250 PATTERN$ = PATTERN$ + CHR$(255) + CHR$(51) + CHR$(204) + CHR$(0)
260 PAINT (460, 165), PATTERN$, 15
270 ' Inside the frame, around the wall and the ball: dots (dots.bas).
280 PATTERN$ = CHR$(127) + CHR$(128) + CHR$(128) + CHR$(128)
290 PATTERN$ = PATTERN$ + CHR$(255) + CHR$(0) + CHR$(0) + CHR$(0)
300 PATTERN$ = PATTERN$ + CHR$(247) + CHR$(8) + CHR$(8) + CHR$(8)
310 PATTERN$ = PATTERN$ + CHR$(255) + CHR$(0) + CHR$(0) + CHR$(0)
320 PAINT (10, 10), PATTERN$, 15
330 LOCATE 25, 1: PRINT "Press any key";
340 K$ = INPUT$(1)
350 SCREEN 0: WIDTH 80
360 END
