Another archiver reads what kb writes, long names and odd sizes included, and the other way round.

  $ long=a_member_with_a_rather_long_name.o
  $ printf '.global _f\n_f: nop\n' | qs -o $long; printf odd > short; kb rcs ours.a short $long
  $ bsdtar -xOf ours.a short $long | cmp - <(cat short $long)

  $ bsdtar --format=arbsd -cf theirs.a short $long
  $ kb t theirs.a
  short
  a_member_with_a_rather_long_name.o
  $ tablix theirs.a && kb p theirs.a | cmp - <(cat short $long)
  $ printf '.long _f\n' | qs -o use.o; vk -e 0 use.o theirs.a
