"""The sources that the benchmark assembles, links and dumps. The same seed gives the same text."""
import random

FUNCTION = """\
{section}
\t.global {name}
{name}:
{stabs}\tpushm\tr6-r8
\tmov.l\t#{table}, r6
\tmov.l\t#{count}, r7
\tmov.l\t#0, r8
.L{number}_loop:
\tmov.l\t4[r6], r1
\tadd\tr1, r8\t; running sum
\txor\t#{mask}, r8
\tcmp\t#{limit}, r8
\tbeq\t.L{number}_done
\tbsr\t{callee}
\tsub\t#1, r7
\tbne\t.L{number}_loop
.L{number}_done:
\tmov.l\tr8, r1
\tpopm\tr6-r8
\trts
\t.data
{table}:\t.long\t{name}, {first}, {second}
"""

STABS = """\
\t.stabs\t"record{number}:T{type}=s8next:{pointer}=*{type},0,32;sum:1,32,32;;",128,0,0,0
\t.stabs\t"{name}:F{pointer}",36,0,{number},{name}
"""
STABS_HEADING = '\t.stabs\t"module.c",100,0,0,0\n\t.stabs\t"int:t1=r1;-2147483648;2147483647;",128,0,0,0\n'

STRING = '\t.section .rodata.str1.1,"aMS",@progbits,1\n\t.asciz\t"handler {number} failed with code {count}"\n'

MACRO = "\t.macro\tstep amount, register\n\tadd\t#\\amount, \\register\n\trotl\t#1, \\register\n\t.endm\n"


def function_name(module, number):
    return f"_module{module}_handler{number}"


def modules(files, functions, sections=False, stabs=False, strings=False):
    """The text of each file: functions that call a random one of any file."""
    dice = random.Random(1)
    for module in range(files):
        parts = [STABS_HEADING] if stabs else []
        for number in range(functions):
            name = function_name(module, number)
            values = dict(
                name=name,
                number=number,
                section=f'\t.section .text.{name},"ax"' if sections else "\t.text",
                table=f"_table{module}_{number}",
                callee=function_name(dice.randrange(files), dice.randrange(functions)),
                count=dice.randrange(1, 1000),
                mask=dice.randrange(1 << 20),
                limit=dice.randrange(1, 1000),
                first=dice.randrange(1 << 16),
                second=dice.randrange(1 << 16),
            )
            described = STABS.format(type=2 * number + 2, pointer=2 * number + 3, **values) if stabs else ""
            parts.append(FUNCTION.format(stabs=described, **values))
            if strings:
                parts.append(STRING.format(**values))
        yield "".join(parts)


def macro_calls(count):
    yield MACRO + "".join(f"\tstep\t{call % 1000}, r{call % 15 + 1}\n" for call in range(count))
