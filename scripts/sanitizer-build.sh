# Sourced by scripts/test --sanitize and scripts/fuzz: the ASan + LSan + UBSan build folder and the
# sanitizers' run-time options.
sanitizer_build=${QUORVEL_SANITIZE_BUILD_DIR:-$root/build-asan}

# Configures the sanitizer build (clang, no benchmarks); nothing is compiled here. -O1 with line
# tables only: quick to build, fast enough to run, and reports still name file and line.
configure_sanitizer_build() {
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$sanitizer_build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -gline-tables-only" \
    -DCMAKE_CXX_COMPILER=clang++-14 -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_BENCH=OFF >/dev/null
}

# Any finding ends the program with a report; leaks of the system libraries below us (GLib,
# fontconfig, D-Bus) are not ours and are suppressed.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:strict_string_checks=1:check_initialization_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
