# Sourced by scripts/test and .ci/run: processor seconds, user and system, of
# the sourcing shell's finished children, into the two named variables.
# `times` must run in that shell (a subshell counts only its own children);
# its second line reads "1m2.345s 0m6.789s".
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
cpu_now() {
  times >"$times_file"
  read -r "$1" "$2" < <(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/);
                                       printf "%.2f %.2f\n", u[1] * 60 + u[2], s[1] * 60 + s[2] }' "$times_file")
}
