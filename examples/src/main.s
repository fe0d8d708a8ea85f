; Finds the primes below a limit with the sieve of Eratosthenes.

LIMIT = 50

	.section C,"a"
heading:
	.asciz	"Hello from the RX.\nPrimes:"

	.data
separator:				; in RAM, so it shows that the data was copied there
	.asciz	" "

	.bss
crossed_out:				; must start out as zeros
	.space	LIMIT

	.text
	.global	_main
_main:
	pushm	r6-r7
	mov.l	#heading, r1
	bsr	_put_text
	mov.l	#crossed_out, r7
	mov.l	#2, r6
.Lcandidate:
	movu.b	[r6, r7], r1
	cmp	#0, r1
	bne	.Lnext

	mov.l	#separator, r1
	bsr	_put_text
	mov.l	r6, r1
	bsr	_put_decimal

	mov.l	r6, r1
.Lmultiple:
	mov.b	r6, [r1, r7]
	add	r6, r1
	cmp	#LIMIT, r1
	bltu	.Lmultiple
.Lnext:
	add	#1, r6
	cmp	#LIMIT, r6
	bltu	.Lcandidate

	mov.l	#10, r1
	bsr	_put_char
	rtsd	#8, r6-r7
