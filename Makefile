# Set-up, build and test in two commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
BENCH_BUILD ?= build-bench
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# Any sanitizer report ends its test with a stack trace; fontconfig's cache is not taken for a leak.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp

.PHONY: all deps configure build run test stress bench test-asan fuzz install package screenshots clean format format-check

# The flags a build folder was configured with. A change of CMAKE_FLAGS configures the folder anew
# from an empty cache, so that a flag left out is gone too.
FLAGS_FILE = $(BUILD)/cmake-flags.txt

all: build

deps:
	@./tools/install-deps

$(FLAGS_FILE): FORCE
	@mkdir -p $(BUILD)
	@echo '$(CMAKE_FLAGS)' | cmp -s - $@ || echo '$(CMAKE_FLAGS)' > $@

$(BUILD)/CMakeCache.txt: $(FLAGS_FILE)
	@./tools/install-deps
	rm -f $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

FORCE:

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, not the test suite; it opens a window, so it needs a graphical session.
run: configure
	@[ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] || { echo "make run needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set)" >&2; exit 1; }
	cmake --build $(BUILD) -j $(JOBS) --target zayavka
	./$(BUILD)/zayavka

test: deps build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Save killed 300 times part-way, and two writers saving one file for a minute; `make test` runs a
# short round of each (tst_killedsave).
STRESS_ROUNDS ?= 300
STRESS_SECONDS ?= 60
stress: deps build
	cd $(BUILD) && ZAYAVKA_STRESS_ROUNDS=$(STRESS_ROUNDS) ZAYAVKA_STRESS_SECONDS=$(STRESS_SECONDS) \
		QTEST_FUNCTION_TIMEOUT=3600000 ./tests/reliability/tst_killedsave

# The benchmarks of start-up, Save and Load, built for release in $(BENCH_BUILD), and their table
# of ratios (tools/bench).
bench:
	@./tools/install-deps libbenchmark-dev time jq
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZAYAVKA_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_startup_timer bench_startup_bare bench_startup_form bench_record bench_capacity bench_freetext
	./tools/bench $(BENCH_BUILD)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in $(ASAN_BUILD).
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DZAYAVKA_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The two libFuzzer targets side by side for FUZZ_SECONDS seconds (tools/fuzz): Load and Save in a
# real window, and the record codec alone up to past the record buffer's capacity, once
# tools/check-fuzz-ignorelist has found that they trace all our code. Needs clang and its
# sanitizer and fuzzer runtimes besides the usual packages.
fuzz:
	@./tools/install-deps clang libclang-rt-14-dev
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DZAYAVKA_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_load fuzz_codec
	./tools/check-fuzz-ignorelist $(FUZZ_BUILD)
	./tools/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# `sudo make install` installs into PREFIX, /usr/local unless given (`make install PREFIX=/opt/zayavka`).
install: build
	cmake --install $(BUILD)$(if $(PREFIX), --prefix $(PREFIX))

# The Debian package $(BUILD)/zayavka_<version>_<arch>.deb.
package: deps build
	cd $(BUILD) && cpack -G DEB

# The README's pictures of the pages, docs/screenshots/*.png, drawn by the program's own widgets
# on Qt's offscreen platform.
screenshots: configure
	cmake --build $(BUILD) -j $(JOBS) --target zayavka-screenshots
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/zayavka-screenshots docs/screenshots

# Formats our sources with .clang-format; format-check only reports drift (CI runs it).
format:
	@./tools/install-deps clang-format
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	@./tools/install-deps clang-format
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

# Every build folder: the default one and those of bench, test-asan and fuzz.
clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
