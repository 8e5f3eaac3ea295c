PATTERN$ = CHR$(129) + CHR$(66) + CHR$(36) + CHR$(24) + CHR$(24) + CHR$(36) + CHR$(66) + CHR$(129)
