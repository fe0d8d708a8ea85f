; Texts and numbers on the serial port.

; r1: the address of a text that ends in a zero byte.
	.global	_put_text
_put_text:
	mov.l	r1, r2
1:	movu.b	[r2+], r1
	cmp	#0, r1
	beq	2f
	bsr	_put_char
	bra	1b
2:	rts

; r1: an unsigned number. The last digit waits on the stack while the others are printed.
	.global	_put_decimal
_put_decimal:
	mov.l	r1, r2
	divu	#10, r1
	mov.l	r1, r3
	mul	#10, r3
	sub	r3, r2
	push.l	r2
	cmp	#0, r1
	beq	1f
	bsr	_put_decimal
1:	pop	r1
	add	#48, r1			; the digit 0
	bra	_put_char
