/*
 * Makes the built-in linker script of a variant by expanding one template. `built_in_script` feeds
 * the template to a `template_expander`, which takes it line by line and appends the result to its
 * `text`. A placeholder line is replaced by supplied text that goes through the same expansion, so
 * the helper functions return text that may still hold the template's marks. What is kept depends
 * on whether the variant is a relocatable link; the title, the relocation sections and a few other
 * lines depend on the variant itself.
 */
#include "linker/script/built_in_scripts.h"

#include <string_view>

#include "support/format.h"
#include "support/settings.h"

namespace marlkit::vk {
namespace {

// All variants are made from this text:
//
//   +line   is left out of relocatable links
//   <a>     likewise, within a line; <a|b> has b in its place there
//   @       is the address 0 in relocatable links
//   $WORD   is a line that `expand_placeholder` supplies
constexpr std::string_view script_template = R"script($TITLE
OUTPUT_FORMAT("elf32-rx-le", "elf32-rx-le",
	      "elf32-rx-le")
OUTPUT_ARCH(rx)
+ENTRY(_start)
+$SEARCH_DIR
SECTIONS
{
+  PROVIDE (__executable_start = SEGMENT_START("text-segment", 0x10000000)); . = SEGMENT_START("text-segment", 0x10000000);
  /* Read-only sections.  */
  .interp         @: { *(.interp) }
  .note.gnu.build-id : { *(.note.gnu.build-id) }
  .hash           @: { *(.hash) }
  .gnu.hash       @: { *(.gnu.hash) }
  .dynsym         @: { *(.dynsym) }
  .dynstr         @: { *(.dynstr) }
  .gnu.version    @: { *(.gnu.version) }
  .gnu.version_d  @: { *(.gnu.version_d) }
  .gnu.version_r  @: { *(.gnu.version_r) }
$RELOCATIONS
  .rel.plt        @:
    {
      *(.rel.plt)
    }
  .rela.plt       @:
    {
      *(.rela.plt)
    }
  .init           @:
  {
    KEEP (*(.init))
  } =0
  .plt            @: { *(.plt) }
  .iplt           @: { *(.iplt) }
  .text           @:
  {
+    *(.text.unlikely .text.*_unlikely)
    *(.text .stub< .text.* .gnu.linkonce.t.*>)
    *(.gnu.warning)
+    *(P)
  } =0
  .fini           @:
  {
    KEEP (*(.fini))
  } =0
+  PROVIDE (__etext = .);
+  PROVIDE (_etext = .);
+  PROVIDE (etext = .);
  .rodata         @: { *(.rodata< .rodata.* .gnu.linkonce.r.*>) }
  .rodata1        @: { *(.rodata1) }
  .sdata2         @:
  {
    *(.sdata2< .sdata2.* .gnu.linkonce.s2.*>)
  }
  .sbss2          @: { *(.sbss2< .sbss2.* .gnu.linkonce.sb2.*>) }
  C_1 : { *(C_1) } C_2 : { *(C_2) } C : { *(C) }
  .eh_frame_hdr : { *(.eh_frame_hdr) }
  .eh_frame       @: ONLY_IF_RO { KEEP (*(.eh_frame)) }
  .gcc_except_table   @: ONLY_IF_RO { *(.gcc_except_table .gcc_except_table.*) }
+  /* Data starts at the same offset in the next page.  */
+$DATA_SEGMENT
  .eh_frame       @: ONLY_IF_RW { KEEP (*(.eh_frame)) }
  .gcc_except_table   @: ONLY_IF_RW { *(.gcc_except_table .gcc_except_table.*) }
  .tdata	  @: { *(.tdata< .tdata.* .gnu.linkonce.td.*>) }
  .tbss		  @: { *(.tbss< .tbss.* .gnu.linkonce.tb.*>)< *(.tcommon)> }
  .preinit_array     @:
  {
+    PROVIDE_HIDDEN (__preinit_array_start = .);
    KEEP (*(.preinit_array))
+    PROVIDE_HIDDEN (__preinit_array_end = .);
  }
  .init_array     @:
  {
+     PROVIDE_HIDDEN (__init_array_start = .);
+     KEEP (*(SORT(.init_array.*)))
     KEEP (*(.init_array))
+     PROVIDE_HIDDEN (__init_array_end = .);
  }
  .fini_array     @:
  {
+    PROVIDE_HIDDEN (__fini_array_start = .);
    KEEP (*(.fini_array))
+    KEEP (*(SORT(.fini_array.*)))
+    PROVIDE_HIDDEN (__fini_array_end = .);
  }
+  .ctors          :
+  {
+    KEEP (*crtbegin.o(.ctors))
+    KEEP (*crtbegin?.o(.ctors))
+    KEEP (*(EXCLUDE_FILE (*crtend.o *crtend?.o ) .ctors))
+    KEEP (*(SORT(.ctors.*)))
+    KEEP (*(.ctors))
+  }
+  .dtors          :
+  {
+    KEEP (*crtbegin.o(.dtors))
+    KEEP (*crtbegin?.o(.dtors))
+    KEEP (*(EXCLUDE_FILE (*crtend.o *crtend?.o ) .dtors))
+    KEEP (*(SORT(.dtors.*)))
+    KEEP (*(.dtors))
+  }
  .jcr            @: { KEEP (*(.jcr)) }
+  .data.rel.ro : { *(.data.rel.ro.local* .gnu.linkonce.d.rel.ro.local.*) *(.data.rel.ro* .gnu.linkonce.d.rel.ro.*) }
  .dynamic        @: { *(.dynamic) }
  .data           @:
  {
    *(.data< .data.* .gnu.linkonce.d.*>)
$CONSTRUCTORS
  }
  .data1          @: { *(.data1) }
  D_1 : { *(D_1) } D_2 : { *(D_2) } D : { *(D) }
  .got            @: { *(.got.plt) *(.igot.plt) *(.got) *(.igot) }
  .sdata          @:
  {
    *(.sdata< .sdata.* .gnu.linkonce.s.*>)
  }
+  _edata = .; PROVIDE (edata = .);
+  __bss_start = .;
  .sbss           @:
  {
    *(.dynsbss)
    *(.sbss< .sbss.* .gnu.linkonce.sb.*>)
    *(.scommon)
  }
  .bss            @:
  {
   *(.dynbss)
   *(.bss< .bss.* .gnu.linkonce.b.*>)
   *(COMMON)
+   . = ALIGN(. != 0 ? 32 / 8 : 1);
  }
  B_1 : { *(B_1) } B_2 : { *(B_2) } B : { *(B) }
+  . = ALIGN(32 / 8);
+  . = ALIGN(32 / 8);
+  _end = .; PROVIDE (end = .);
  /* Debugging sections are addressed from their own start.  */
  .stab          0 : { *(.stab) }
  .stabstr       0 : { *(.stabstr) }
  .stab.excl     0 : { *(.stab.excl) }
  .stab.exclstr  0 : { *(.stab.exclstr) }
  .stab.index    0 : { *(.stab.index) }
  .stab.indexstr 0 : { *(.stab.indexstr) }
  .comment       0 : { *(.comment) }
  .debug          0 : { *(.debug) }
  .line           0 : { *(.line) }
  .debug_srcinfo  0 : { *(.debug_srcinfo) }
  .debug_sfnames  0 : { *(.debug_sfnames) }
  .debug_aranges  0 : { *(.debug_aranges) }
  .debug_pubnames 0 : { *(.debug_pubnames) }
  .debug_info     0 : { *(.debug_info< .gnu.linkonce.wi.*>) }
  .debug_abbrev   0 : { *(.debug_abbrev) }
  .debug_line     0 : { *(.debug_line) }
  .debug_frame    0 : { *(.debug_frame) }
  .debug_str      0 : { *(.debug_str) }
  .debug_loc      0 : { *(.debug_loc) }
  .debug_macinfo  0 : { *(.debug_macinfo) }
  .debug_weaknames 0 : { *(.debug_weaknames) }
  .debug_funcnames 0 : { *(.debug_funcnames) }
  .debug_typenames 0 : { *(.debug_typenames) }
  .debug_varnames  0 : { *(.debug_varnames) }
  .debug_pubtypes 0 : { *(.debug_pubtypes) }
  .debug_ranges   0 : { *(.debug_ranges) }
  .gnu.attributes 0 : { KEEP (*(.gnu.attributes)) }
  /* The stack grows down from __stack; the word there marks its top.  */
    .stack         <(DEFINED(__stack) ? __stack : 0xbffffffc)|0> :
  {
+    __stack = .;
    *(.stack)
    LONG(0xdeaddead)
  }
+  /DISCARD/ : { *(.note.GNU-stack) *(.gnu_debuglink) *(.gnu.lto_*) }
}
)script";

// The dynamic relocations for one kind of section, which link-once sections know by a short name.
struct relocation_group {
  // Written without the leading dot and the kind: `text` yields `.rel.text` and `.rela.text`.
  std::string_view section;
  // Empty where there is no link-once pattern to add; `input_patterns` then writes the plain name
  // alone.
  std::string_view link_once_name = {};
};

// Named once because three places must agree on it: the table entry, its wider pattern in
// `input_patterns` and the test in `combined_relocation_sections`.
constexpr std::string_view relro_section = "data.rel.ro";

// The scripts list the groups in this order. A linker script gives an input section to the first
// pattern that matches it, so the relro entry has to stand before `data`: with separate sections,
// `.rel.data.*` would otherwise take `.rel.data.rel.ro` as well.
constexpr relocation_group relocation_groups[] = {
    {"init"},      {"text", "t"},   {"fini"},       {"rodata", "r"},  {relro_section, "d.rel.ro"},
    {"data", "d"}, {"tdata", "td"}, {"tbss", "tb"}, {"ctors"},        {"dtors"},
    {"got"},       {"sdata", "s"},  {"sbss", "sb"}, {"sdata2", "s2"}, {"sbss2", "sb2"},
    {"bss", "b"},
};

constexpr std::string_view relocation_kinds[] = {"rel", "rela"};

// Returns a pattern still in template notation. For `rel` and the `text` group it is `*(.rel.text<
// .rel.text.* .rel.gnu.linkonce.t.*>)`, which a relocatable link later cuts down to
// `*(.rel.text)`.
std::string input_patterns(std::string_view kind, const relocation_group& group) {
  std::string name = concat({".", kind, ".", group.section});
  if (group.link_once_name.empty())
    return concat({"*(", name, ")"});
  // The relro name takes a bare `*` directly after it, giving `.rel.data.rel.ro*`, so one pattern
  // covers the name itself and its longer forms such as `.rel.data.rel.ro.local`. Other groups add
  // a second pattern with a dot.
  std::string variants = group.section == relro_section ? "*" : concat({" ", name, ".*"});
  return concat(
      {"*(", name, "<", variants, " .", kind, ".gnu.linkonce.", group.link_once_name, ".*>)"});
}

// Puts `contents` between a start and an end symbol. The `+` removes both symbols from relocatable
// links and leaves the contents. `contents` must be empty or end in a newline, since a `+` counts
// only at the start of a line.
std::string iplt_bounds(std::string_view kind, std::string_view contents) {
  return concat({"+      PROVIDE_HIDDEN (__", kind, "_iplt_start = .);\n", contents,
                 "+      PROVIDE_HIDDEN (__", kind, "_iplt_end = .);\n"});
}

std::string iplt_contents(std::string_view kind) {
  return concat({"      *(.", kind, ".iplt)\n"});
}

// Gathers the groups into one `.rel.dyn` and one `.rela.dyn`. The headings carry no `@`, so they
// get no address 0; `expand_placeholder` takes this form for the two combreloc variants, neither
// of which is relocatable.
std::string combined_relocation_sections() {
  std::string text;
  for (std::string_view kind : relocation_kinds) {
    format_to(text, "  %-15s :\n    {\n", concat({".", kind, ".dyn"}));
    for (const relocation_group& group : relocation_groups) {
      // Here `.rel.dyn` takes the relro group and `.rela.dyn` does not, whereas the separate form
      // lists that group for both kinds.
      if (kind == "rel" || group.section != relro_section)
        text += concat({"      ", input_patterns(kind, group), "\n"});
    }
    // Both pairs of symbols appear in both sections, but only the pair of the section's own kind
    // has input between its ends. In `.rel.dyn` the `__rela_iplt` pair therefore encloses nothing.
    for (std::string_view bounded : relocation_kinds)
      text += iplt_bounds(bounded, bounded == kind ? iplt_contents(kind) : "");
    text += "    }\n";
  }
  return text;
}

// Gives each group an output section for either kind, in the order `.rel.init`, `.rela.init`,
// `.rel.text` and so on. The `@` stays in the text for the expander, because relocatable links use
// this form too.
std::string separate_relocation_sections() {
  std::string text;
  for (const relocation_group& group : relocation_groups) {
    for (std::string_view kind : relocation_kinds) {
      format_to(text, "  %-15s @: { %s }\n", concat({".", kind, ".", group.section}),
                input_patterns(kind, group));
    }
  }
  // The iplt relocations have no entry in the table and follow in sections of their own, each with
  // just its own kind's bounds.
  for (std::string_view kind : relocation_kinds) {
    format_to(text, "  %-15s @:\n    {\n%s    }\n", concat({".", kind, ".iplt"}),
              iplt_bounds(kind, iplt_contents(kind)));
  }
  return text;
}

// The title is expanded like any other supplied text, so it must not start with `+` or `$` or
// contain `@` or `<`.
std::string_view title_of(script_variant variant) {
  switch (variant) {
    // Leaves the switch for the general title at the end.
    case script_variant::plain: break;
    case script_variant::combreloc:
      return "/* Script for -z combreloc: combine and sort reloc sections */";
    case script_variant::combreloc_now_relro:
      return "/* Script for -z combreloc -z now -z relro: combine and sort reloc sections */";
    case script_variant::nmagic: return "/* Script for -n: mix text and data on same page */";
    case script_variant::omagic:
      return "/* Script for -N: mix text and data on same page; don't align data */";
    case script_variant::relocatable: return "/* Script for vk -r: link without relocation */";
    case script_variant::constructors:
      return "/* Script for vk -Ur: link w/out relocation, do create constructors */";
  }
  return "/* Default linker script, for normal executables */";
}

// Holds the output of one expansion. `expand` and `expand_line` call each other for placeholders,
// and since both append to the same `text`, supplied lines land exactly where their placeholder
// stood.
class template_expander {
 public:
  // Both `-r` and `-Ur` count as relocatable; what sets them apart in the script body is the
  // `$CONSTRUCTORS` line.
  explicit template_expander(script_variant variant)
      : variant_(variant),
        relocatable_(variant == script_variant::relocatable ||
                     variant == script_variant::constructors) {}

  // `lines` must be empty or end in a newline. Without a final newline `find` returns `npos`, the
  // length wraps round to 0 and the loop never advances.
  void expand(std::string_view lines) {
    while (!lines.empty()) {
      size_t length = lines.find('\n') + 1;
      expand_line(lines.substr(0, length));
      lines.remove_prefix(length);
    }
  }

  std::string text;

 private:
  void expand_line(std::string_view line) {
    // The `+` has to be handled before the `$`: `+$DATA_SEGMENT` is dropped whole from a
    // relocatable link, and otherwise becomes a placeholder once the `+` is gone.
    if (line.starts_with('+')) {
      if (relocatable_)
        return;
      line.remove_prefix(1);
    }
    if (line.starts_with('$')) {
      expand(expand_placeholder(line));
      return;
    }
    // Copies the text up to a mark, then the alternative chosen for it, then goes on behind it.
    // `.text @: {` becomes `.text : {`, or `.text 0 : {` in a relocatable link. Neither mark can
    // stand for itself in the template.
    for (size_t mark; (mark = line.find_first_of("@<")) != std::string_view::npos;) {
      text += line.substr(0, mark);
      // A `<` needs its `>` on the same line, and the first `>` closes it, so alternatives cannot
      // be nested.
      size_t end = line[mark] == '@' ? mark : line.find('>', mark);
      text += end == mark ? choose("|0 ") : choose(line.substr(mark + 1, end - mark - 1));
      line.remove_prefix(end + 1);
    }
    text += line;
  }

  // Given `a|b`, returns `a` for a normal link and `b` for a relocatable one. Without a bar the
  // whole text belongs to the normal link and the other gets nothing. The result is a view into
  // the argument.
  std::string_view choose(std::string_view alternatives) const {
    size_t bar = alternatives.find('|');
    if (!relocatable_)
      return alternatives.substr(0, bar);
    return bar == std::string_view::npos ? "" : alternatives.substr(bar + 1);
  }

  // `line` still has its newline, hence the `\n` in the comparisons. A name that none of them
  // matches is taken for `$RELOCATIONS`.
  std::string expand_placeholder(std::string_view line) const {
    if (line == "$TITLE\n")
      return concat({title_of(variant_), "\n"});
    if (line == "$SEARCH_DIR\n")
      return concat({"SEARCH_DIR(\"", settings::tool_lib_directory, "\");\n"});
    if (line == "$CONSTRUCTORS\n")
      return variant_ == script_variant::relocatable ? "" : "    SORT(CONSTRUCTORS)\n";
    // Moves to the next 256-byte page but keeps the offset within it: 0x10001234 gives 0x10001300
    // + 0x34 = 0x10001334. An address already on a boundary stays put. With `-N` the data follows
    // the text directly.
    if (line == "$DATA_SEGMENT\n")
      return variant_ == script_variant::omagic ? "  . = .;\n"
                                                : "  . = ALIGN(256) + (. & (256 - 1));\n";
    bool combined =
        variant_ == script_variant::combreloc || variant_ == script_variant::combreloc_now_relro;
    return combined ? combined_relocation_sections() : separate_relocation_sections();
  }

  script_variant variant_;
  bool relocatable_;
};

}  // namespace

std::string built_in_script(script_variant variant) {
  template_expander expander(variant);
  expander.expand(script_template);
  // `text` is a member and not a local variable, so a plain `return` would copy it.
  return std::move(expander.text);
}

}  // namespace marlkit::vk
