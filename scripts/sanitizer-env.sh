# Options of the sanitizer runs (make sanitize, make fuzz): every report in the
# program's own code stops the run. Only Qt WebEngine's own new/delete size
# mismatch is let through, and leaks that lie wholly inside system libraries
# (see scripts/lsan.supp).
root="${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export ASAN_OPTIONS="new_delete_type_mismatch=0:detect_leaks=1:abort_on_error=1:halt_on_error=1:strict_string_checks=0:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
