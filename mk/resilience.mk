# make resilience: the kill test at ten times the kills of `make test` (1,000),
# in the same sanitizer build.
.PHONY: resilience

resilience: build-test
	cd $(TEST_DIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TILVARO_KILL_SCALE=10 \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -L resilience --timeout 3600
