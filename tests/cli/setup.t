Each command installs what it needs and no more, after saying what and why. Stand-ins take the
place of the package tools; the packages that MISSING names are the ones not installed:

  $ root=$TESTDIR/../..
  $ mkdir stubs sudo && ln -s /bin/sh stubs/sh && ln -s "$(command -v env)" stubs/env
  $ cat > stubs/dpkg-query <<'END'
  > #!/bin/sh
  > for package; do :; done
  > case " $MISSING " in *" $package "*) exit 1 ;; esac
  > printf installed
  > END
  $ printf '#!/bin/sh\necho "apt-get $*"\n' > stubs/apt-get
  $ printf '#!/bin/sh\necho "${USER_ID-1000}"\n' > stubs/id
  $ printf '#!/bin/sh\nprintf "sudo: "\nexec "$@"\n' > sudo/sudo
  $ chmod +x stubs/* sudo/sudo
  $ setup() { PATH=$PWD/stubs "$root/scripts/setup" "$@"; }

With all there, it says nothing:

  $ MISSING= setup build demo test

A package that two needs share is named once, under the first. Without root, and with no sudo, it
gives the line to run as root and stops:

  $ MISSING="cmake qemu-system-misc python3" setup build demo test
  These Debian packages are missing:
    to build the programs: cmake
    to run the example on the emulated board: qemu-system-misc python3
  Installing them needs root, and there is no sudo. As root, run
    apt-get install --no-install-recommends cmake qemu-system-misc python3
  and then this command again.
  [1]

With sudo it asks sudo, and as root it installs straight away:

  $ MISSING=cmake PATH=$PWD/stubs:$PWD/sudo "$root/scripts/setup" build
  These Debian packages are missing:
    to build the programs: cmake
  Installing them with sudo.
  sudo: apt-get update -qq
  sudo: apt-get install -y --no-install-recommends cmake
  $ MISSING=afl++ USER_ID=0 setup lint fuzz
  These Debian packages are missing:
    to build and run the fuzzers: afl++
  Installing them.
  apt-get update -qq
  apt-get install -y --no-install-recommends afl++

A need that it does not know stops it before anything is looked at:

  $ setup build tests
  */scripts/setup: no such need: tests (glob)
  [2]
  $ setup
  usage: */scripts/setup NEED... (glob)
  [2]

Each of the Makefile's commands asks for its own needs, and those of the build if it builds. The
settings that a make running these tests hands down are set aside first:

  $ unset PRESET CMAKE_OPTIONS BUILD JOBS
  $ needs() { make -n -C "$root" "$@" | awk -v goal="$*" '$1 == "scripts/setup" { $1 = goal ":"; print }'; }
  $ for goal in all demo test bench fuzzers fuzz lint format check-format check-layers; do
  >   needs $goal
  > done
  all: build
  demo: build demo
  test: build test
  bench: build bench
  fuzzers: build fuzz
  fuzz: build fuzz
  lint: build lint
  format: format
  check-format: format
  check-layers: layers
  $ needs PRESET=clang test
  PRESET=clang test: build clang test

The linter goes through the tests' sources too, so it has them configured, and through those that
only the fuzz build compiles, so it configures that build as well:

  $ make -n -C "$root" lint | awk '$1 == "cmake" { $1 = ""; print substr($0, 2) }'
  --preset release -DBUILD_TESTING=ON
  --preset fuzz

Where git cannot list the sources, as in a checkout that another user owns, the format check stops
rather than pass with nothing checked:

  $ printf '#!/bin/sh\necho "fatal: cannot list" >&2\nexit 128\n' > stubs/git && chmod +x stubs/git
  $ PATH=$PWD/stubs:$PATH make -s -C "$root" check-format
  fatal: cannot list
  make: *** [Makefile:*: check-format] Error 128 (glob)
  [2]
