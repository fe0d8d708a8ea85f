; The first code to run, where the reset vector points: makes RAM ready, calls main and stops.

	.section .reset,"ax"
	.global	_start
_start:
	mov.l	#_stack_top, r0

	mov.l	#_data_start, r1
	mov.l	#_data_image, r2
	mov.l	#_data_size, r3
	smovf				; copies r3 bytes from [r2] to [r1]

	mov.l	#_bss_start, r1
	mov.l	#0, r2
	mov.l	#_bss_size, r3
	sstr.b				; fills r3 bytes from [r1] on with r2

	bsr	_serial_open
	bsr	_main
	mov.l	#4, r1			; tells the emulator's driver that the run is over
	bsr	_put_char
1:	bra	1b

; Where the exceptions that the firmware does not expect lead: it waits there for a debugger.
	.global	_unexpected
_unexpected:
	bra	_unexpected
