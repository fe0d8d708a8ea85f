The linter runs clang-tidy over every source in the tree that the build's compile database holds,
and then over the fuzz build's for the sources of the tree that only that build compiles, such as
the fuzzing engines. A stand-in for clang-tidy's runner says what it was asked, and which files of
the database its pattern picks out:

  $ root=$TESTDIR/../..
  $ mkdir stubs build build-fuzz
  $ cat > stubs/run-clang-tidy <<'END'
  > #!/usr/bin/env python3
  > import json, os, re, sys
  > options, pattern = sys.argv[1:-1], re.compile(sys.argv[-1])
  > print("run-clang-tidy", *options)
  > with open(os.path.join(options[options.index("-p") + 1], "compile_commands.json")) as database:
  >     for entry in json.load(database):
  >         path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
  >         if pattern.search(path):
  >             print("  " + os.path.relpath(path))
  > END
  $ chmod +x stubs/run-clang-tidy
  $ lint() { PATH=$PWD/stubs:$PATH "$root/scripts/lint" build build-fuzz 3; }

A file is named by its path or by one relative to its entry's directory, and only the tree's own
count; so does a file whose name holds characters that a pattern would read as its own:

  $ top=$PWD
  $ cat > build/compile_commands.json <<END
  > [{"directory": "$top/build/support", "file": "$top/support/a.cc"},
  >  {"directory": "$top/build/support", "file": "../../support/b.cc"}]
  > END
  $ cat > build-fuzz/compile_commands.json <<END
  > [{"directory": "$top/build-fuzz", "file": "$top/support/a.cc"},
  >  {"directory": "$top/build-fuzz", "file": "$top/support/b.cc"},
  >  {"directory": "$top/build-fuzz/fuzz", "file": "../../fuzz/engines/c++.cc"},
  >  {"directory": "$top/build-fuzz", "file": "$top/fuzz/engines/mutator.cc"},
  >  {"directory": "$top/build-fuzz", "file": "/usr/share/elsewhere.cc"}]
  > END
  $ lint
  run-clang-tidy -quiet -j 3 -p build
    support/a.cc
    support/b.cc
  run-clang-tidy -quiet -j 3 -p build-fuzz
    fuzz/engines/c++.cc
    fuzz/engines/mutator.cc

When the fuzz build compiles nothing more, the second run is left out:

  $ cp build/compile_commands.json build-fuzz/
  $ lint
  run-clang-tidy -quiet -j 3 -p build
    support/a.cc
    support/b.cc

It is given both builds and the number of jobs:

  $ "$root/scripts/lint" build
  usage: */scripts/lint BUILD FUZZ_BUILD JOBS (glob)
  [2]
