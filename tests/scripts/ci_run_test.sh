#!/usr/bin/env bash
# CI's script over a tree of stand-ins: each step in turn fails without a word of its own, and the
# run must fail too, naming the step; a run whose steps all pass and leave /dev as it was passes.
# Usage: ci_run_test.sh PATH_TO_CI_RUN
set -euo pipefail
ci_run=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-ci-run-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# Runs the tree's CI script, its temporary files in this test's folder.
run_ci() {
  TMPDIR="$work" PATH="$work/tree/bin:$PATH" bash "$work/tree/.ci/run" >"$work/out" 2>&1 </dev/null
}

# Lays out a tree whose steps are stand-ins; the one named fails silently with status 3. The
# listing of /dev is taken twice: "listing-1" and "listing-2" name the first and the second.
tree() {
  local failing=$1 root=$work/tree step
  rm -rf "$root"
  mkdir -p "$root/.ci" "$root/scripts" "$root/bin"
  cp "$ci_run" "$root/.ci/run"
  for step in check-layers test; do
    printf '#!/usr/bin/env bash\n[ "%s" != %s ] || exit 3\n' "$failing" "$step" \
      >"$root/scripts/$step.sh"
  done
  printf '#!/usr/bin/env bash\n[ "%s" != build ] || exit 3\nmkdir -p build-asan\n' "$failing" \
    >"$root/scripts/build.sh"
  printf '#!/usr/bin/env bash\n[ "%s" != ctest ] || exit 3\n' "$failing" >"$root/bin/ctest"
  cat >"$root/scripts/dev-listing.sh" <<LISTING
#!/usr/bin/env bash
n=\$(( \$(cat "$root/listings" 2>/dev/null || echo 0) + 1 ))
echo "\$n" >"$root/listings"
[ "$failing" != "listing-\$n" ] || exit 3
[ "$failing" = changed ] && echo "/dev/entry-\$n" || echo "/dev/entry"
LISTING
  chmod +x "$root"/scripts/*.sh "$root/bin/ctest"
}

# expect_case STEP PATTERN: with STEP failing, the run fails and its output matches PATTERN.
expect_case() {
  local failing=$1 pattern=$2 status=0
  tree "$failing"
  run_ci || status=$?
  if [ "$status" -eq 0 ] || ! grep -q -- "$pattern" "$work/out"; then
    echo "with $failing failing: status $status, and no line matching '$pattern' in:"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  fi
}

expect_case listing-1 "failed with status 3 .*dev-listing.sh"
expect_case check-layers "failed with status 3 .*check-layers.sh"
expect_case test "failed with status 3 .*test.sh"
expect_case build "failed with status 3 .*build.sh"
expect_case ctest "failed with status 3"
expect_case listing-2 "failed with status 3 .*dev-listing.sh"
expect_case changed "left /dev changed"

tree none
if ! run_ci; then
  echo "a run whose steps all pass failed:"
  sed 's/^/    /' "$work/out"
  failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) wrong"
  exit 1
fi
