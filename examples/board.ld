/* The memory of the emulated board's chip, an RX62N: 512K of flash that ends at the top of the
   address space, with the fixed vector table in its last 128 bytes, and 96K of RAM from 0. For
   another chip, change the sizes, and keep the end of the flash where it is. */
MEMORY
{
  rom (rx) : ORIGIN = 0xfff80000, LENGTH = 512K - 128
  vectors (r) : ORIGIN = 0xffffff80, LENGTH = 128
  ram (rw) : ORIGIN = 0, LENGTH = 96K
}

/* Where a debugger starts the program. The chip itself starts where the reset vector points. */
ENTRY(_start)

SECTIONS
{
  .text :
  {
    KEEP(*(.reset))
    *(P)
  } > rom

  .rodata : { *(C) } > rom

  /* Variables with a first value: stored in ROM, and copied to RAM by the start-up code. */
  .data :
  {
    _data_start = .;
    *(D_1)
  } > ram AT > rom
  _data_image = LOADADDR(.data);
  _data_size = SIZEOF(.data);

  .bss :
  {
    _bss_start = .;
    *(B_1 COMMON)
  } > ram
  _bss_size = SIZEOF(.bss);

  _stack_top = ORIGIN(ram) + LENGTH(ram);

  /* The chip reads the reset vector from the last four bytes of the address space. */
  .vectors : { KEEP(*(.vectors)) } > vectors
  ASSERT(SIZEOF(.vectors) == LENGTH(vectors), "the vector table must fill its region")
}
