/* The layer's built-in font, carried in the library itself: a TrueType file included as it is.
   RT_DEFAULT_FONT_FILE is the path of the file, set by the build. */
        .section .rodata
        .global rt_default_font_data
        .global rt_default_font_end
        .balign 16
rt_default_font_data:
        .incbin RT_DEFAULT_FONT_FILE
rt_default_font_end:
        .byte 0
        .section .note.GNU-stack,"",@progbits
