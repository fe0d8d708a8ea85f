/* The memory of the emulated board. For a real chip, change these two regions. */
MEMORY
{
  rom (rx) : ORIGIN = 0x01800000, LENGTH = 256K
  ram (rw) : ORIGIN = 0x01000000, LENGTH = 64K
}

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
}
