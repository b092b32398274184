# Set-up, build and test in two commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
BENCH_BUILD ?= build-bench

.PHONY: all deps configure build run test bench install package screenshots clean format

all: build

deps:
	@./tools/install-deps

$(BUILD)/CMakeCache.txt:
	@./tools/install-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zayavka

test: deps build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The benchmarks of start-up, Save and Load, built for release in $(BENCH_BUILD), and their table
# of ratios (tools/bench).
bench:
	@./tools/install-deps hyperfine libbenchmark-dev time jq
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZAYAVKA_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_startup_bare bench_startup_form bench_record
	./tools/bench $(BENCH_BUILD)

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

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
