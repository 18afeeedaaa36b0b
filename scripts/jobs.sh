# Sourced by the scripts, never run: QV_JOBS is how many jobs they run at
# once, in every build, test run, lint and fuzz build; by default the number
# of processors. Sets $jobs and hands it to CMake's builds and to CTest.
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "QV_JOBS takes a number of jobs from 1 up, not '$jobs'" >&2
  exit 2
fi
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs" CTEST_PARALLEL_LEVEL="$jobs"
