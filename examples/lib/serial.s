; The serial port. A routine takes its argument in r1, and may change r1 to r5. Opening it as here
; is all that the emulated board needs; on the chip itself, take the port out of module stop and
; set its bit rate first.

SERIAL = 0x88240
CONTROL = 2
TRANSMIT = 3
STATUS = 4

TRANSMIT_ENABLE = 0x20
READY_BIT = 7

	.global	_serial_open
_serial_open:
	mov.l	#SERIAL, r5
	mov.b	#TRANSMIT_ENABLE, CONTROL[r5]
	rts

; Changes only r5.
	.global	_put_char
_put_char:
	mov.l	#SERIAL, r5
1:	btst	#READY_BIT, STATUS[r5].b
	beq	1b
	mov.b	r1, TRANSMIT[r5]
	rts
