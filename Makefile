# The commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# The folder `make run` works in: the working files and schedules (pupils'
# names) land here, not beside the source; git ignores it.
RUN_DIR ?= working

.PHONY: deps configure build test run sanitize bench demo screenshots package lintian format format-check clean

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

configure: $(BUILD)/build.ninja

build: deps configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: deps configure
	@cmake --build $(BUILD) -j $(JOBS) --target tessivane
	@$(BUILD)/app/tessivane --dir $(RUN_DIR)

sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSIVANE_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSIVANE_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@$(BENCH_BUILD)/bench/tessivane_bench

# Fuzzes each target in turn for FUZZ_SECONDS (FUZZ_TARGETS to choose), the
# libraries instrumented, under AddressSanitizer and UndefinedBehaviorSanitizer.
# New inputs go to $(FUZZ_BUILD)/corpus/TARGET, faults to $(FUZZ_BUILD)/faults/;
# the seed corpus in fuzz/corpus/ is only read.
FUZZ_TARGETS ?= table_reader teacher_import class_import whole_run locks_file export_settings \
  versions_database
fuzz: deps
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSIVANE_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@mkdir -p $(FUZZ_BUILD)/faults
	@for target in $(FUZZ_TARGETS); do \
	  echo "Fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$target && \
	  TESSIVANE_FUZZ_STATS=1 $(FUZZ_BUILD)/fuzz/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) \
	    -timeout=30 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/faults/$$target- \
	    $(FUZZ_BUILD)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

# Schedules the example school in a scratch folder, leaving examples/ as it is.
demo: build
	@rm -rf demo && mkdir -p demo && cp examples/*_Data.csv demo/
	@cd demo && ../$(BUILD)/app/tessivane-run > trace.txt
	@echo "The example school is scheduled:"
	@echo "  $(CURDIR)/demo/Student_Schedule.csv"
	@echo "  $(CURDIR)/demo/Master_Schedule.csv"
	@echo "The run's trace is in $(CURDIR)/demo/trace.txt"

# A Debian package of the release build: $(PACKAGE_BUILD)/tessivane_*.deb.
package: deps
	@cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target tessivane tessivane-run
	@cd $(PACKAGE_BUILD) && cpack >/dev/null && ls $(CURDIR)/$(PACKAGE_BUILD)/tessivane_*.deb

# Checks the package with lintian at its default level: no error, no warning.
lintian: package
	@lintian --fail-on error,warning $(PACKAGE_BUILD)/tessivane_*.deb && echo "lintian: no errors, no warnings"

screenshots: build
	@BUILD=$(BUILD) scripts/screenshots

# The sources in the project's format (.clang-format): `format` rewrites them,
# `format-check` lists the files that differ and fails.
SOURCES = $(shell git ls-files '*.cpp' '*.h')
format: deps
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run -Werror $(SOURCES) && echo "format: every source as .clang-format has it"

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) demo
