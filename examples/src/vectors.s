; The fixed vector table, which the chip reads from the top 128 bytes of the address space. The
; words that hold no address stay as erased flash holds them, all ones: that keeps the chip
; little-endian and leaves its ID code unset.

ERASED = 0xffffffff

	.section .vectors,"a"
	.rept	20			; the endian setting, the ID code and reserved words
	.long	ERASED
	.endr
	.long	_unexpected		; privileged instruction
	.long	_unexpected		; access exception
	.long	ERASED
	.long	_unexpected		; undefined instruction
	.long	ERASED
	.long	_unexpected		; floating point
	.rept	4
	.long	ERASED
	.endr
	.long	_unexpected		; non-maskable interrupt
	.long	_start			; reset
